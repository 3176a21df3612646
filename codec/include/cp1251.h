#pragma once

#include <optional>
#include <string>
#include <string_view>

/// The Windows-1251 code page: the program's own text encoding.
namespace codec::cp1251 {

/// Stands for a byte that the code page leaves unassigned (only 0x98).
inline constexpr char32_t kUnassigned = 0xFFFD;

/// The Unicode character of a Windows-1251 byte; kUnassigned for 0x98.
char32_t toUnicode(unsigned char byte);

/// The Windows-1251 byte of a Unicode character, if the code page has it.
std::optional<unsigned char> fromUnicode(char32_t ch);

/// Appends the RTF form of a character that the code page lacks: "\uN?" for each of
/// its UTF-16 units, N the unit as a signed 16-bit number and "?" the stand-in for
/// readers that do not know the word.
void appendRtfUnicode(std::string& out, char32_t ch);

/// Stands in the import's text for a character that the code page lacks;
/// the unassigned byte, so it never stands for a character of its own.
inline constexpr char kStandIn = '\x98';

/// The page import's step: a lenient UTF-8 state machine giving one byte per
/// character. A character that the code page lacks becomes kStandIn.
std::string fromUtf8(std::string_view text);

/// The same into a buffer of at least text.size() bytes; returns the length.
/// The code point of each kStandIn written is appended to `others` if given
/// (U+FFFD for a surrogate).
std::size_t fromUtf8(std::string_view text, char* out, std::u32string* others = nullptr);

}  // namespace codec::cp1251
