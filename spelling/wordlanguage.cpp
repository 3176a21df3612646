/*
 * Picks a word's dictionary by noting which kinds of letters it holds, in one pass over its
 * decoded characters.
 */
#include "wordlanguage.h"

#include "utf8.h"

namespace spelling {

namespace {

bool isCyrillic(char32_t c) { return (c >= 0x400 && c <= 0x52F) || (c >= 0x1C80 && c <= 0x1C8F); }

// U+00D7 and U+00F7 are the multiplication and division signs, which sit among the accented
// letters.
bool isLatin(char32_t c) {
  return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') ||
         (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7);
}

// Joiners inside a word: "что-нибудь", "don't", "it’s".
bool joinsWord(char32_t c) { return c == U'-' || c == U'\'' || c == 0x2019 || c == 0x2010; }

}  // namespace

std::optional<Language> languageOf(std::string_view word) {
  bool cyrillic = false;
  bool latin = false;
  bool other = false;
  codec::decodeUtf8(word, [&](char32_t c) {
    if (isCyrillic(c))
      cyrillic = true;
    else if (isLatin(c))
      latin = true;
    else if (!joinsWord(c))
      other = true;
  });
  // Equal flags mean both alphabets or neither: «-» alone has no language.
  if (other || cyrillic == latin) return std::nullopt;
  return cyrillic ? Language::Russian : Language::English;
}

}  // namespace spelling
