#include "plaintextreader.h"

#include "documentbuilder.h"
#include "textdecoding.h"
#include "utf8.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace rtf {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Control characters other than the tab have no place in the editor.
bool isText(char16_t ch) { return ch >= 0x20 || ch == u'\t'; }

}  // namespace

bool looksLikeUtf8(std::string_view bytes) {
  if (bytes.starts_with(kBom)) return true;
  bool multiByte = false;
  for (std::size_t i = 0; i < bytes.size();) {
    char32_t ch = 0;
    const std::size_t n = codec::utf8Sequence(bytes, i, ch);
    if (n == 0) return false;
    multiByte = multiByte || n > 1;
    i += n;
  }
  return multiByte;
}

namespace {

// Latin letters, the Cyrillic alphabet and its Ё and ё.
bool isCp1251Letter(unsigned char b) {
  return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b >= 0xC0 || b == 0xA8 || b == 0xB8;
}

bool isControl(char c) {
  const auto b = static_cast<unsigned char>(c);
  return (b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != '\f') || b == 0x7F;
}

}  // namespace

bool isTextFile(std::string_view bytes) {
  if (bytes.find('\0') != std::string_view::npos) return false;
  // Control bytes are what a program, a picture or an archive is made of; a text has almost
  // none (an old one may end in Ctrl+Z).
  const auto controls = std::count_if(bytes.begin(), bytes.end(), [](char c) { return isControl(c); });
  if (static_cast<std::size_t>(controls) * 100 > bytes.size()) return false;
  std::string_view body = bytes;
  if (body.starts_with(kBom)) body.remove_prefix(kBom.size());
  if (codec::isValidUtf8(body)) return true;
  // Printable ASCII reads the same in every code page; in the upper half, a Windows-1251 text
  // is mostly Cyrillic letters.
  std::size_t upper = 0;
  std::size_t letters = 0;
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) continue;
    ++upper;
    if (isCp1251Letter(b)) ++letters;
  }
  return letters * 2 > upper;
}

doc::Document readPlainText(std::string_view bytes, const doc::CharFormat& format) {
  const auto encoding = looksLikeUtf8(bytes) ? codec::TextEncoding::Utf8 : codec::TextEncoding::Windows1251;
  return documentOfText(codec::decodeText(bytes, encoding), format);
}

doc::Document documentOfText(std::u16string_view text, const doc::CharFormat& format) {
  doc::DocumentBuilder builder;
  std::size_t start = 0;
  const auto takeLine = [&](std::size_t end) {
    const std::u16string_view line = text.substr(start, end - start);
    if (std::all_of(line.begin(), line.end(), isText)) {
      builder.append(line, format);
      return;
    }
    std::u16string kept;
    std::copy_if(line.begin(), line.end(), std::back_inserter(kept), isText);
    builder.append(kept, format);
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'\r' && text[i] != u'\n') continue;
    takeLine(i);
    builder.endParagraph(format);
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  takeLine(text.size());
  return builder.finish(format, true);
}

}  // namespace rtf
