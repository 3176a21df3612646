#include "rtfwriter.h"

#include "codepages.h"
#include "cp1251.h"
#include "utf8.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace rtf {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// How a character of the text is written: a brace or backslash escaped, one
// of the code page as its byte ("\'hh" above 0x7F), any other as "\uN?" per
// UTF-16 unit.
void appendEncoded(std::string& out, char32_t ch) {
  if (ch == U'\\' || ch == U'{' || ch == U'}') {
    out += '\\';
    out += static_cast<char>(ch);
    return;
  }
  const auto byte = codec::cp1251::fromUnicode(ch);
  if (!byte) {
    codec::cp1251::appendRtfUnicode(out, ch);
  } else if (*byte < 0x80) {
    out += static_cast<char>(*byte);
  } else {
    static constexpr char kHex[] = "0123456789abcdef";
    out += "\\'";
    out += kHex[*byte >> 4];
    out += kHex[*byte & 0x0F];
  }
}

const doc::Paragraph& emptyParagraph() {
  static const doc::Paragraph paragraph;
  return paragraph;
}

}  // namespace

std::string RtfWriter::write(const doc::Document& doc) {
  out_.clear();
  std::size_t characters = 0;
  for (const doc::Paragraph& p : doc.paragraphs) {
    for (const doc::Run& r : p.runs) characters += r.text.size();
  }
  // Cyrillic text takes four bytes a character as escapes.
  out_.reserve(256 + doc.paragraphs.size() * 8 + characters * 4);
  fonts_.clear();
  colors_.clear();
  selected_ = Selected{};
  wanted_ = nullptr;
  wordsPending_ = false;

  collectTables(doc);
  writeHeader();
  out_ += "\\viewkind4\\uc1\\pard";
  if (doc.paragraphs.empty()) {
    writeParagraph(emptyParagraph());
  } else {
    for (const doc::Paragraph& p : doc.paragraphs) writeParagraph(p);
  }
  out_ += "}";
  out_ += kLineEnd;
  return std::move(out_);
}

bool writesText(std::u16string_view text) {
  return std::any_of(text.begin(), text.end(), [](char16_t ch) { return ch >= 0x20 || ch == u'\t'; });
}

doc::Color textColor(const doc::Document& doc) {
  return doc.paragraphs.empty() ? clampedColor(doc::CharFormat{}.color) : textColor(doc.paragraphs.front());
}

doc::Color textColor(const doc::Paragraph& first) {
  for (const doc::Run& r : first.runs) {
    if (writesText(r.text)) return clampedColor(r.format.color);
  }
  return clampedColor(first.endFormat.color);
}

void RtfWriter::collectTables(const doc::Document& doc) {
  forEachTableFormat(doc, [this](const doc::CharFormat& f) {
    const std::pair<std::string, int> font{f.face, f.charset};
    if (std::find(fonts_.begin(), fonts_.end(), font) == fonts_.end()) fonts_.push_back(font);
    const doc::Color color = clampedColor(f.color);
    if (std::find(colors_.begin(), colors_.end(), color) == colors_.end()) colors_.push_back(color);
    return true;
  });
}

void RtfWriter::writeHeader() {
  out_ += "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049{\\fonttbl";
  for (std::size_t i = 0; i < fonts_.size(); ++i) {
    const auto& [face, charset] = fonts_[i];
    out_ += "{\\f" + std::to_string(i) + "\\fnil\\fcharset" + std::to_string(charset);
    // The text is always written in Windows-1251, whatever the font's charset says.
    if (codec::codePageOfCharset(charset) != 1251) out_ += "\\cpg1251";
    out_ += ' ';
    writeFaceName(face);
    out_ += ";}";
  }
  out_ += "}";
  out_ += kLineEnd;
  out_ += "{\\colortbl ;";
  for (const doc::Color& c : colors_) {
    out_ += "\\red" + std::to_string(c.red) + "\\green" + std::to_string(c.green) + "\\blue" +
            std::to_string(c.blue) + ";";
  }
  out_ += "}";
  out_ += kLineEnd;
}

// A face name keeps the characters that the code page lacks, as \uN with a "?" for older
// readers.
void RtfWriter::writeFaceName(std::string_view face) {
  codec::decodeUtf8(face, [this](char32_t ch) {
    if (ch < 0x20 || ch == U';') {
      out_ += '?';
    } else {
      writeCharacter(ch);
    }
  });
}

// A format is written only right before a character it applies to: words
// before "\par" or the end would change nothing and would vanish once the RTF is read back.
void RtfWriter::writeParagraph(const doc::Paragraph& paragraph) {
  for (const doc::Run& r : paragraph.runs) {
    if (!writesText(r.text)) continue;
    wanted_ = &r.format;
    writeText(r.text);
  }
  wanted_ = nullptr;
  writeWord("\\par");
  out_ += kLineEnd;
}

void RtfWriter::applyWantedFormat() {
  const doc::CharFormat& format = *wanted_;
  wanted_ = nullptr;
  const std::size_t before = out_.size();
  const auto number = [this](std::string_view word, int& selected, int wanted) {
    if (selected == wanted) return;
    out_ += word;
    out_ += std::to_string(wanted);
    selected = wanted;
  };
  const auto toggle = [this](std::string_view on, std::string_view off, bool& selected, bool wanted) {
    if (selected == wanted) return;
    out_ += wanted ? on : off;
    selected = wanted;
  };
  number("\\cf", selected_.color, colorIndex(format));
  number("\\f", selected_.font, fontIndex(format));
  number("\\fs", selected_.halfPoints, format.halfPoints);
  toggle("\\b", "\\b0", selected_.bold, format.bold);
  toggle("\\i", "\\i0", selected_.italic, format.italic);
  toggle("\\ul", "\\ulnone", selected_.underline, format.underline);
  toggle("\\strike", "\\strike0", selected_.strikeOut, format.strikeOut);
  if (out_.size() != before) wordsPending_ = true;
}

namespace {

/// How writeCharacter writes one character: up to eight bytes.
struct Encoded {
  char bytes[8] = {};
  unsigned char length = 0;
};

// The characters of most texts (ASCII, Latin-1 and Cyrillic) written once for all, as
// writeCharacter would write them.
constexpr char16_t kTableEnd = 0x500;

const std::array<Encoded, kTableEnd>& encodings() {
  static const std::array<Encoded, kTableEnd> table = [] {
    std::array<Encoded, kTableEnd> t{};
    std::string form;
    for (char32_t ch = 0x20; ch < kTableEnd; ++ch) {
      form.clear();
      appendEncoded(form, ch);
      std::memcpy(t[ch].bytes, form.data(), form.size());
      t[ch].length = static_cast<unsigned char>(form.size());
    }
    return t;
  }();
  return table;
}

}  // namespace

void RtfWriter::writeText(std::u16string_view text) {
  const std::array<Encoded, kTableEnd>& table = encodings();
  // Common characters gather in a small buffer, which goes to the output in one piece.
  char buffer[1024];
  std::size_t used = 0;
  const auto flush = [&] {
    out_.append(buffer, used);
    used = 0;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t ch = text[i];
    if (wanted_ != nullptr && (ch >= 0x20 || ch == u'\t') && ch != u'\u2028') {
      flush();
      applyWantedFormat();
    }
    if (ch >= 0x20 && ch < kTableEnd) {
      if (used + sizeof(Encoded::bytes) + 1 > sizeof buffer) flush();
      if (wordsPending_) {
        buffer[used++] = ' ';
        wordsPending_ = false;
      }
      const Encoded& e = table[ch];
      std::memcpy(buffer + used, e.bytes, sizeof e.bytes);
      used += e.length;
      continue;
    }
    flush();
    if (ch == u'\t') {
      writeWord("\\tab");
      out_ += ' ';
    } else if (ch == u'\u2028') {
      writeWord("\\line");
      out_ += ' ';
    } else if (ch >= 0x20) {
      writeCharacter(ch);
    }
  }
  flush();
}

void RtfWriter::writeWord(std::string_view word) {
  out_ += word;
  wordsPending_ = false;
}

void RtfWriter::writeCharacter(char32_t ch) {
  if (wordsPending_) {
    out_ += ' ';
    wordsPending_ = false;
  }
  appendEncoded(out_, ch);
}

int RtfWriter::fontIndex(const doc::CharFormat& format) const {
  const std::pair<std::string, int> font{format.face, format.charset};
  return static_cast<int>(std::find(fonts_.begin(), fonts_.end(), font) - fonts_.begin());
}

int RtfWriter::colorIndex(const doc::CharFormat& format) const {
  const doc::Color color = clampedColor(format.color);
  return static_cast<int>(std::find(colors_.begin(), colors_.end(), color) - colors_.begin()) + 1;
}

std::string writeRtf(const doc::Document& doc) { return RtfWriter{}.write(doc); }

}  // namespace rtf
