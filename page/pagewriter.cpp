#include "pagewriter.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

#include "pagesize.h"
#include "rtfwriter.h"
#include "utf8.h"

namespace phonepage {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kTabSpaces = "        ";

// The value of a lower-case hex digit, -1 for any other byte.
constexpr std::array<signed char, 256> kLowerHex = [] {
  std::array<signed char, 256> digits{};
  for (auto& d : digits) d = -1;
  for (int c = '0'; c <= '9'; ++c) digits[c] = static_cast<signed char>(c - '0');
  for (int c = 'a'; c <= 'f'; ++c) digits[c] = static_cast<signed char>(c - 'a' + 10);
  return digits;
}();

// The characters a browser would take as markup, and how the page writes them
// so that it shows them as text; empty for every other character.
constexpr std::array<std::string_view, 0x80> kEntities = [] {
  std::array<std::string_view, 0x80> entities{};
  entities['&'] = "&amp;";
  entities['<'] = "&lt;";
  entities['>'] = "&gt;";
  return entities;
}();

// The ASCII characters a page holds as they are: neither control characters nor markup.
constexpr std::array<bool, 0x80> kPlainAscii = [] {
  std::array<bool, 0x80> plain{};
  for (int c = 0x20; c < 0x80; ++c) plain[c] = kEntities[c].empty();
  return plain;
}();

// Writes the preformatted block of a page, paragraph by paragraph, straight from the model.
class BlockWriter {
public:
  BlockWriter(std::string& out, const Settings& settings) : out_(out), settings_(settings) {}

  void paragraph(const doc::Paragraph& paragraph) {
    for (const doc::Run& r : paragraph.runs) run(r);
    lineEnd();
  }

  void finish() { flush(); }

private:
  // A format takes effect right before the first character of its run that shows (a line
  // break does not), as the tags that differ from the ones in force: size, bold, underline.
  void run(const doc::Run& r) {
    const doc::CharFormat* wanted = &r.format;
    const char16_t* ch = r.text.data();
    const char16_t* const end = ch + r.text.size();
    while (ch != end) {
      if (wanted == nullptr && highSurrogate_ == 0) {
        ch = plainCharacters(ch, end);
        if (ch == end) break;
      }
      const char16_t c = *ch++;
      if (c < 0x20) {
        if (c != u'\t') continue;  // control characters show nothing
      } else if (c == u'\u2028') {
        lineEnd();
        continue;
      }
      if (wanted != nullptr) {
        apply(*wanted);
        wanted = nullptr;
      }
      character(c);
    }
  }

  // Letters of one or two UTF-8 bytes without markup, most of any text, straight into the
  // buffer through a pointer of its own; stops at the first character that needs more.
  const char16_t* plainCharacters(const char16_t* ch, const char16_t* const end) {
    while (ch != end) {
      // As many characters as the buffer's room holds at two bytes each, with no check of the
      // room per character.
      if (buffer_.size() - used_ < 2 * kChunk) flush();
      char* out = buffer_.data() + used_;
      const char16_t* const stop = ch + std::min<std::size_t>(kChunk, static_cast<std::size_t>(end - ch));
      for (; ch != stop; ++ch) {
        const char16_t c = *ch;
        if (c >= 0x80 && c < 0x800) {
          out[0] = static_cast<char>(0xC0 | (c >> 6));
          out[1] = static_cast<char>(0x80 | (c & 0x3F));
          out += 2;
        } else if (c < 0x80 && kPlainAscii[c]) {
          *out++ = static_cast<char>(c);
        } else {
          break;
        }
      }
      used_ = static_cast<std::size_t>(out - buffer_.data());
      if (ch != stop) break;
    }
    return ch;
  }

  void character(char16_t ch) {
    room();
    char* const dst = buffer_.data() + used_;
    if (ch < 0x80) {
      highSurrogate_ = 0;
      if (ch == u'\t') {
        std::memcpy(dst, kTabSpaces.data(), kTabSpaces.size());
        used_ += kTabSpaces.size();
      } else if (const std::string_view entity = kEntities[ch]; !entity.empty()) {
        std::memcpy(dst, entity.data(), entity.size());
        used_ += entity.size();
      } else {
        *dst = static_cast<char>(ch);
        ++used_;
      }
    } else if (ch < 0x800) {  // all of Cyrillic, on its own path: a page is mostly that
      highSurrogate_ = 0;
      used_ += static_cast<std::size_t>(codec::putUtf8(dst, ch) - dst);
    } else if (ch < 0xD800 || ch >= 0xE000) {
      highSurrogate_ = 0;
      used_ += static_cast<std::size_t>(codec::putUtf8(dst, ch) - dst);
    } else if (ch < 0xDC00) {
      highSurrogate_ = ch;  // waits for its low half
    } else if (highSurrogate_ != 0) {
      const char32_t joined = 0x10000 + ((char32_t{highSurrogate_} - 0xD800) << 10) + (ch - 0xDC00u);
      used_ += static_cast<std::size_t>(codec::putUtf8(dst, joined) - dst);
      highSurrogate_ = 0;
    }
    // A low half without its high half is no character.
  }

  // A browser drops the line end that directly follows "<pre>"; one more keeps the document's own.
  void lineEnd() {
    if (atStart_) put(kLineEnd);
    put(kLineEnd);
  }

  void apply(const doc::CharFormat& format) {
    const PageSize size = pageSizeOf(format.halfPoints, settings_);
    if (size != size_) {
      size_ = size;
      put(size == PageSize::Large ? "<big>" : size == PageSize::Small ? "<small>" : "</big></small>");
    }
    if (format.bold != bold_) {
      bold_ = format.bold;
      put(bold_ ? "<b>" : "</b>");
    }
    if (format.underline != underline_) {
      underline_ = format.underline;
      put(underline_ ? "<u>" : "</u>");
    }
  }

  // Text and tags alike part the halves of a surrogate pair.
  void put(std::string_view text) {
    room();
    std::memcpy(buffer_.data() + used_, text.data(), text.size());
    used_ += text.size();
    highSurrogate_ = 0;
  }

  void room() {
    atStart_ = false;
    if (used_ + kLongestPut > buffer_.size()) flush();
  }

  void flush() {
    out_.append(buffer_.data(), used_);
    used_ = 0;
  }

  std::string& out_;
  const Settings& settings_;
  // Output gathers here and goes to out_ in pieces: most characters are a few bytes, and
  // appending each on its own costs more than converting it.
  static constexpr std::size_t kBufferSize = 4096;
  static constexpr std::size_t kLongestPut = 16;  // "</big></small>", eight spaces, a character
  static constexpr std::size_t kChunk = 1024;     // characters of a plain stretch per check of the room
  std::array<char, kBufferSize> buffer_{};
  std::size_t used_ = 0;
  bool atStart_ = true;
  std::optional<PageSize> size_;  // none yet: the first character always gets a size tag
  bool bold_ = false;
  bool underline_ = false;
  char16_t highSurrogate_ = 0;  // waiting for its low half; 0 when none
};

// A typed backslash right before an apostrophe and two lower-case hex digits
// would open again as the escape that older pages carry; as a reference it
// stays a backslash. The block's tags and entities hold neither character, so
// every backslash here is the document's own.
void referTypedEscapes(std::string& page, std::size_t blockStart) {
  constexpr std::string_view kBackslash = "&#92;";
  std::size_t at = page.find('\\', blockStart);
  if (at == std::string::npos) return;
  std::string out(page, 0, blockStart);
  out.reserve(page.size() + 64);
  std::size_t copied = blockStart;
  for (; at != std::string::npos; at = page.find('\\', at + 1)) {
    if (page.size() - at < 4 || page[at + 1] != '\'' ||
        kLowerHex[static_cast<unsigned char>(page[at + 2])] < 0 ||
        kLowerHex[static_cast<unsigned char>(page[at + 3])] < 0) {
      continue;
    }
    out.append(page, copied, at - copied);
    out += kBackslash;
    copied = at + 1;
  }
  if (copied == blockStart) return;
  out.append(page, copied, std::string::npos);
  page = std::move(out);
}

void appendHeader(std::string& page, const Settings& settings, PageKind kind) {
  page += "<html><head>\r\n";
  page += "<META http-equiv=Content-Type content=\"text/html; charset=utf-8\">\r\n";
  page += "<META content=\"";
  page += settings.productName;
  page += ' ';
  page += settings.productVersion;
  page += "\" name=\"GENERATOR\">\r\n";
  page += headerEndLine(kind);
}

unsigned long long componentValue(int component) {
  return component < 0 ? 0 : static_cast<unsigned long long>(component);
}

std::string hexColour(Rgb colour) {
  return "\"#" + twoHexDigits(componentValue(colour.red)) + twoHexDigits(componentValue(colour.green)) +
         twoHexDigits(componentValue(colour.blue)) + "\"";
}

}  // namespace

std::string twoHexDigits(unsigned long long value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string digits;
  for (; value != 0; value /= 16) digits.insert(digits.begin(), kDigits[value % 16]);
  while (digits.size() < 2) digits.insert(digits.begin(), '0');
  digits.resize(2);
  return digits;
}

std::string bodyTagLine(Rgb text, Rgb background) {
  std::string line = "<body text=";
  line += hexColour(text);
  line += " bgcolor=";
  line += hexColour(background);
  line += " >\r\n";
  return line;
}

std::string pagePath(std::string_view name) {
  const std::size_t slash = name.rfind('/');
  const std::size_t dot = name.rfind('.');
  const bool dotInFileName =
      dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
  std::string path(dotInFileName ? name.substr(0, dot) : name);
  path += ".htm";
  return path;
}

std::string lowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

bool isPagePath(std::string_view path) {
  return path.size() >= 3 && lowerAscii(path.substr(path.size() - 3)) == "htm";
}

std::string writePage(const doc::Document& doc, const Settings& settings, PageKind kind) {
  std::size_t units = 0;
  std::size_t runs = 0;
  for (const doc::Paragraph& p : doc.paragraphs) {
    runs += p.runs.size();
    for (const doc::Run& r : p.runs) units += r.text.size();
  }
  std::string page;
  // Cyrillic takes two bytes a character; tags and line ends a few more.
  page.reserve(512 + units * 2 + runs * 8 + doc.paragraphs.size() * 2);
  appendHeader(page, settings, kind);
  page += bodyTagLine(rtf::textColor(doc), settings.pageBackground);
  page += "<pre>";
  const std::size_t blockStart = page.size();
  {
    BlockWriter block(page, settings);
    if (doc.paragraphs.empty()) {
      block.paragraph(doc::Paragraph{});
    } else {
      for (const doc::Paragraph& p : doc.paragraphs) block.paragraph(p);
    }
    block.finish();
  }
  referTypedEscapes(page, blockStart);
  page += "</pre></body></html>";
  return page;
}

}  // namespace phonepage
