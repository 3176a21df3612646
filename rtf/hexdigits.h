#pragma once

#include <array>
#include <cstdint>

/// The digits of "\'hh" escapes, looked up a byte at a time by the tokenizer and the reader.
namespace rtf::hexdigits {

/// The value of a hex digit of either case, -1 for any other byte.
inline constexpr std::array<signed char, 256> kValue = [] {
  std::array<signed char, 256> t{};
  for (auto& v : t) v = -1;
  for (int c = '0'; c <= '9'; ++c) t[c] = static_cast<signed char>(c - '0');
  for (int c = 'a'; c <= 'f'; ++c) t[c] = static_cast<signed char>(c - 'a' + 10);
  for (int c = 'A'; c <= 'F'; ++c) t[c] = static_cast<signed char>(c - 'A' + 10);
  return t;
}();

/// The first digit of an escape, its value times sixteen; negative for any other byte. Or'ed
/// with kValue of the second, the sign says whether both are digits.
inline constexpr std::array<std::int16_t, 256> kHigh = [] {
  std::array<std::int16_t, 256> t{};
  for (std::size_t c = 0; c < t.size(); ++c)
    t[c] = static_cast<std::int16_t>(kValue[c] < 0 ? -1 : kValue[c] * 16);
  return t;
}();

/// The byte of the two digits of an escape, negative when either is none.
inline int escapedByte(char high, char low) {
  return kHigh[static_cast<unsigned char>(high)] | kValue[static_cast<unsigned char>(low)];
}

}  // namespace rtf::hexdigits
