#pragma once

#include <optional>
#include <string_view>

namespace spelling {

/// The dictionaries a word can be checked against.
enum class Language { Russian, English };

/// The dictionary a UTF-8 word is checked against, by its letters: Cyrillic letters only is
/// Russian, Latin letters only is English. A word that mixes the two, holds a digit or anything
/// else but letters, hyphens and apostrophes, or has no letter, is checked against none.
std::optional<Language> languageOf(std::string_view word);

}  // namespace spelling
