#pragma once

#include <string>

/// UTF-16, as the document holds its text.
namespace codec {

/// Appends a Unicode scalar value as one UTF-16 unit, or as a surrogate pair beyond the BMP.
inline void appendUtf16(std::u16string& out, char32_t ch) {
  if (ch < 0x10000) {
    out.push_back(static_cast<char16_t>(ch));
    return;
  }
  ch -= 0x10000;
  out.push_back(static_cast<char16_t>(0xD800 + (ch >> 10)));
  out.push_back(static_cast<char16_t>(0xDC00 + (ch & 0x3FF)));
}

}  // namespace codec
