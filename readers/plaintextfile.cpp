#include "plaintextfile.h"

#include "encodingdetection.h"
#include "plaintextreader.h"
#include "textdecoding.h"

#include <algorithm>
#include <array>

namespace readers {
namespace {

using codec::TextEncoding;

bool isControl(char16_t ch) {
  return (ch < 0x20 && ch != u'\t' && ch != u'\n' && ch != u'\r' && ch != u'\f') || ch == 0x7F;
}

bool isLetter(char16_t ch) {
  return (ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z') ||
         (ch >= 0x00C0 && ch < 0x0250 && ch != 0x00D7 && ch != 0x00F7) || (ch >= 0x0400 && ch < 0x0530);
}

bool isBoxDrawing(char16_t ch) { return ch >= 0x2500 && ch < 0x25A0; }

bool mostlyLetters(std::string_view bytes, TextEncoding page) {
  std::size_t upper = 0;
  std::size_t letters = 0;
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) continue;
    ++upper;
    const char16_t ch = codec::decodeByte(page, b);
    if (isLetter(ch) || (page == TextEncoding::Cp866 && isBoxDrawing(ch))) ++letters;
  }
  return upper == 0 || letters * 2 > upper;
}

constexpr std::array kCodePages = {TextEncoding::Windows1251, TextEncoding::Koi8R,
                                   TextEncoding::Koi8U,       TextEncoding::Cp866,
                                   TextEncoding::Iso8859_5,   TextEncoding::MacCyrillic};

}  // namespace

bool isText(std::string_view bytes, std::u16string_view characters, TextEncoding encoding) {
  if (characters.find(u'\0') != std::u16string_view::npos) return false;
  // An old text may end in Ctrl+Z; a program, a picture or an archive has many such bytes.
  if (characters.ends_with(u'\x1A')) characters.remove_suffix(1);
  const auto odd = std::count_if(characters.begin(), characters.end(),
                                 [](char16_t ch) { return isControl(ch) || ch == u'\uFFFD'; });
  if (static_cast<std::size_t>(odd) * 100 > characters.size()) return false;
  return !codec::isSingleByte(encoding) || mostlyLetters(bytes, encoding);
}

ReadOutcome readPlainTextFile(std::string_view bytes, std::optional<TextEncoding> forced) {
  TextEncoding encoding = forced.value_or(detectEncoding(bytes));
  std::u16string characters = codec::decodeText(bytes, encoding);
  if (!isText(bytes, characters, encoding)) {
    if (forced || !codec::isSingleByte(encoding)) return ReadError::NotText;
    const auto other = std::find_if(kCodePages.begin(), kCodePages.end(), [&](TextEncoding page) {
      return page != encoding && isText(bytes, codec::decodeText(bytes, page), page);
    });
    if (other == kCodePages.end()) return ReadError::NotText;
    encoding = *other;
    characters = codec::decodeText(bytes, encoding);
  }
  ReadResult result;
  result.document = rtf::documentOfText(characters, doc::CharFormat{});
  result.encoding = encoding;
  return result;
}

}  // namespace readers
