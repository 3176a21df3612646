#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// UTF-8, the one encoder and the one decoder every part of the program goes through.
namespace codec {

/// Strict UTF-8: the length of the well-formed sequence at `at` (shortest form, no surrogates, at
/// most U+10FFFF) with its character in `ch`, or 0 when there is none.
inline std::size_t utf8Sequence(std::string_view s, std::size_t at, char32_t& ch) {
  const auto b0 = static_cast<unsigned char>(s[at]);
  if (b0 < 0x80) {
    ch = b0;
    return 1;
  }
  std::size_t n;
  char32_t min;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    n = 2, min = 0x80, ch = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    n = 3, min = 0x800, ch = b0 & 0x0F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    n = 4, min = 0x10000, ch = b0 & 0x07;
  } else {
    return 0;
  }
  if (at + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    const auto b = static_cast<unsigned char>(s[at + k]);
    if ((b & 0xC0) != 0x80) return 0;
    ch = (ch << 6) | (b & 0x3F);
  }
  if (ch < min || ch > 0x10FFFF || (ch >= 0xD800 && ch < 0xE000)) return 0;
  return n;
}

/// Calls `emit` with each character of a UTF-8 text; a byte that starts no well-formed sequence
/// gives U+FFFD.
template <class Emit>
void decodeUtf8(std::string_view s, Emit&& emit) {
  for (std::size_t i = 0; i < s.size();) {
    char32_t ch = 0;
    const std::size_t n = utf8Sequence(s, i, ch);
    emit(n ? ch : U'\uFFFD');
    i += n ? n : 1;
  }
}

/// Whether the bytes are well-formed UTF-8 throughout.
inline bool isValidUtf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    char32_t ch = 0;
    const std::size_t n = utf8Sequence(s, i, ch);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

/// Writes the UTF-8 form of a Unicode scalar value at `out`, which has room for four bytes, and
/// returns the end of what it wrote.
inline char* putUtf8(char* out, char32_t ch) {
  if (ch < 0x80) {
    *out++ = static_cast<char>(ch);
  } else if (ch < 0x800) {
    *out++ = static_cast<char>(0xC0 | (ch >> 6));
    *out++ = static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    *out++ = static_cast<char>(0xE0 | (ch >> 12));
    *out++ = static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    *out++ = static_cast<char>(0xF0 | (ch >> 18));
    *out++ = static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    *out++ = static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (ch & 0x3F));
  }
  return out;
}

/// Appends the UTF-8 form of a Unicode scalar value.
inline void appendUtf8(std::string& out, char32_t ch) {
  char bytes[4];
  out.append(bytes, static_cast<std::size_t>(putUtf8(bytes, ch) - bytes));
}

}  // namespace codec
