/*
 * Turns the bytes of a plain text into UTF-16. decodeText drops a leading byte-order mark, then
 * picks a path by encoding: UTF-8 goes through the shared decoder, UTF-16 is paired up unit by
 * unit, and the single-byte encodings look up a 128-entry table for bytes from 0x80. decodeByte
 * reads the same tables one byte at a time. Unreadable input becomes U+FFFD and decoding goes on.
 */
#include "textdecoding.h"

#include "cyrillictables.h"
#include "utf8.h"
#include "utf16.h"

#include <array>

namespace codec {
namespace {

// The default also takes the UTF encodings, so callers must rule those out first.
const std::array<char16_t, 128>& upperHalf(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Koi8R: return kKoi8R;
    case TextEncoding::Koi8U: return kKoi8U;
    case TextEncoding::Cp866: return kCp866;
    case TextEncoding::Iso8859_5: return kIso8859_5;
    case TextEncoding::MacCyrillic: return kMacCyrillic;
    default: return kWindows1251;
  }
}

std::u16string decodeSingleByte(std::string_view bytes, const std::array<char16_t, 128>& high) {
  // A whole file goes through here: one look-up per byte, no call.
  std::u16string out(bytes.size(), u'\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    out[i] = b < 0x80 ? char16_t{b} : high[b - 0x80];
  }
  return out;
}

bool isHighSurrogate(char16_t u) { return u >= 0xD800 && u < 0xDC00; }
bool isLowSurrogate(char16_t u) { return u >= 0xDC00 && u < 0xE000; }

// Units are taken as they come; only a surrogate that is not half of a pair is no character.
std::u16string decodeUtf16(std::string_view bytes, bool bigEndian) {
  const std::size_t units = bytes.size() / 2;
  const auto unitAt = [&](std::size_t i) {
    const auto first = static_cast<unsigned char>(bytes[2 * i]);
    const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
    // Bytes 0x10 0x04 give 0x0410 in little-endian order and 0x1004 in big-endian.
    return static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
  };
  std::u16string out;
  // The extra unit is room for the U+FFFD of a last odd byte.
  out.reserve(units + 1);
  for (std::size_t i = 0; i < units; ++i) {
    const char16_t u = unitAt(i);
    // A high surrogate without its low half gives one U+FFFD, and the unit after it is still read
    // on its own.
    if (isHighSurrogate(u) && i + 1 < units && isLowSurrogate(unitAt(i + 1))) {
      out.push_back(u);
      out.push_back(unitAt(++i));
    } else {
      out.push_back(isHighSurrogate(u) || isLowSurrogate(u) ? u'\uFFFD' : u);
    }
  }
  if (bytes.size() % 2 != 0) out.push_back(u'\uFFFD');
  return out;
}

}  // namespace

bool isSingleByte(TextEncoding encoding) {
  return encoding != TextEncoding::Utf8 && encoding != TextEncoding::Utf16Le &&
         encoding != TextEncoding::Utf16Be;
}

char16_t decodeByte(TextEncoding encoding, unsigned char byte) {
  return byte < 0x80 ? char16_t{byte} : upperHalf(encoding)[byte - 0x80];
}

std::string_view byteOrderMark(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Utf8: return "\xEF\xBB\xBF";
    case TextEncoding::Utf16Le: return "\xFF\xFE";
    case TextEncoding::Utf16Be: return "\xFE\xFF";
    default: return {};
  }
}

std::u16string decodeText(std::string_view bytes, TextEncoding encoding) {
  // Only one mark goes; a second stays in the text as U+FEFF.
  if (const std::string_view bom = byteOrderMark(encoding); !bom.empty() && bytes.starts_with(bom))
    bytes.remove_prefix(bom.size());
  switch (encoding) {
    case TextEncoding::Utf8: {
      std::u16string out;
      // Enough for any input: one to three bytes give one unit, four give two, and a bad byte
      // gives one.
      out.reserve(bytes.size());
      decodeUtf8(bytes, [&out](char32_t ch) { codec::appendUtf16(out, ch); });
      return out;
    }
    case TextEncoding::Utf16Le: return decodeUtf16(bytes, false);
    case TextEncoding::Utf16Be: return decodeUtf16(bytes, true);
    default: return decodeSingleByte(bytes, upperHalf(encoding));
  }
}

}  // namespace codec
