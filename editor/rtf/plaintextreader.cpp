/*
 * Turns the bytes of a plain text into a Document that has one character format throughout.
 * looksLikeUtf8 chooses between two decoders, the whole input becomes UTF-16, and readPlainText
 * then cuts it at line breaks and hands the lines to a DocumentBuilder. Detection and decoding
 * share sequenceLength, so they agree on what is well formed.
 */
#include "plaintextreader.h"

#include "cp1251.h"
#include "documentbuilder.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace rtf {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// Length of the well-formed UTF-8 sequence at `i` (shortest form, no
// surrogates, at most U+10FFFF), or 0 when there is none.
std::size_t sequenceLength(std::string_view s, std::size_t i, char32_t& ch) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 < 0x80) {
    ch = b0;
    return 1;
  }
  std::size_t n;
  char32_t min;
  // 0xC0 and 0xC1 could only begin overlong forms, and 0x80 to 0xBF only continue a sequence, so
  // all of these end in the final return 0.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    n = 2, min = 0x80, ch = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    n = 3, min = 0x800, ch = b0 & 0x0F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    n = 4, min = 0x10000, ch = b0 & 0x07;
  } else {
    return 0;
  }
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return 0;
    // Each continuation byte adds six bits: 0xD0 0x96 starts as 0x10 and becomes 0x416.
    ch = (ch << 6) | (b & 0x3F);
  }
  // The lower bound rejects overlong forms: 0xE0 0x80 0x80 passes the checks above but yields 0,
  // below 0x800.
  if (ch < min || ch > 0x10FFFF || (ch >= 0xD800 && ch < 0xE000)) return 0;
  return n;
}

void appendUtf16(std::u16string& out, char32_t ch) {
  if (ch < 0x10000) {
    out.push_back(static_cast<char16_t>(ch));
  } else {
    // U+1F600 leaves 0xF600 here, which splits into 0xD83D and 0xDE00.
    ch -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (ch >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (ch & 0x3FF)));
  }
}

std::u16string decodeUtf8(std::string_view s) {
  std::u16string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    char32_t ch = 0;
    const std::size_t n = sequenceLength(s, i, ch);
    appendUtf16(out, n ? ch : U'\uFFFD');
    // A malformed byte costs one U+FFFD and one step, so the loop always advances and picks up
    // again at the next good sequence.
    i += n ? n : 1;
  }
  return out;
}

std::u16string decodeCp1251(std::string_view s) {
  // A whole file goes through here: one look-up per byte, no call.
  static const std::array<char16_t, 256> table = [] {
    std::array<char16_t, 256> t{};
    for (unsigned b = 0; b < 256; ++b) t[b] = static_cast<char16_t>(cp1251::toUnicode(static_cast<unsigned char>(b)));
    return t;
  }();
  std::u16string out(s.size(), u'\0');
  // The cast matters where char is signed: bytes from 0x80 up would otherwise give a wrong index.
  for (std::size_t i = 0; i < s.size(); ++i) out[i] = table[static_cast<unsigned char>(s[i])];
  return out;
}

// Control characters other than the tab have no place in the editor.
bool isText(char16_t ch) { return ch >= 0x20 || ch == u'\t'; }

} // namespace

bool looksLikeUtf8(std::string_view bytes) {
  // The mark decides alone, even if malformed bytes follow it.
  if (bytes.starts_with(kBom)) return true;
  bool multiByte = false;
  for (std::size_t i = 0; i < bytes.size();) {
    char32_t ch = 0;
    const std::size_t n = sequenceLength(bytes, i, ch);
    if (n == 0) return false;
    multiByte = multiByte || n > 1;
    i += n;
  }
  // Pure ASCII and empty input answer false, which loses nothing because CP1251 shares the ASCII
  // range.
  return multiByte;
}

Document readPlainText(std::string_view bytes, const CharFormat& format) {
  std::u16string text;
  if (looksLikeUtf8(bytes)) {
    if (bytes.starts_with(kBom)) bytes.remove_prefix(kBom.size());
    text = decodeUtf8(bytes);
  } else {
    text = decodeCp1251(bytes);
  }

  DocumentBuilder builder;
  std::size_t start = 0;
  const std::u16string_view all(text);
  const auto takeLine = [&](std::size_t end) {
    const std::u16string_view line = all.substr(start, end - start);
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
    // A CR LF pair is one break: in "a\r\nb" the CR at 1 ends the paragraph, the LF is skipped and
    // the next line starts at 3.
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  // The text after the last break has no break to trigger it, and may be empty.
  takeLine(text.size());
  return builder.finish(format, true);
}

} // namespace rtf
