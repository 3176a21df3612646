#pragma once

#include <string>
#include <string_view>

// The letters of the texts the structure step reads: Latin and Cyrillic, told apart by case.
namespace structure::letters {

inline bool isBlank(char16_t ch) { return ch == u' ' || ch == u'\t' || ch == u'\u00A0'; }

inline bool isUpper(char16_t ch) { return (ch >= u'A' && ch <= u'Z') || (ch >= 0x400 && ch <= 0x42F); }

inline bool isLower(char16_t ch) { return (ch >= u'a' && ch <= u'z') || (ch >= 0x430 && ch <= 0x45F); }

inline bool isLetter(char16_t ch) { return isUpper(ch) || isLower(ch); }

inline bool isDigit(char16_t ch) { return ch >= u'0' && ch <= u'9'; }

// The dashes a line of dialogue begins with, and the hyphens a word is broken by.
inline bool isDash(char16_t ch) { return ch == u'-' || ch == u'\u2013' || ch == u'\u2014'; }
inline bool isHyphen(char16_t ch) { return ch == u'-' || ch == u'\u00AD' || ch == u'\u2010'; }

inline char16_t toLower(char16_t ch) {
  if (ch >= u'A' && ch <= u'Z') return static_cast<char16_t>(ch + 0x20);
  if (ch >= 0x410 && ch <= 0x42F) return static_cast<char16_t>(ch + 0x20);
  if (ch >= 0x400 && ch <= 0x40F) return static_cast<char16_t>(ch + 0x50);
  return ch;
}

inline std::u16string lowered(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& ch : out) ch = toLower(ch);
  return out;
}

inline std::u16string_view trimmed(std::u16string_view text) {
  std::size_t first = 0;
  while (first < text.size() && isBlank(text[first])) ++first;
  std::size_t last = text.size();
  while (last > first && isBlank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

}  // namespace structure::letters
