#pragma once

#include <string_view>

namespace book {

/// Whether a FictionBook reader knows the genre: one of the names the FictionBook genre list
/// gives ("sf", "prose_classic", "unrecognised", ...), in lower case as written there.
bool isFictionBookGenre(std::string_view genre);

/// Whether text is a language tag as books carry one: subtags of one to eight letters or digits
/// joined by "-", the first of two to eight letters ("ru", "en-GB", "sr-Latn").
bool isLanguageTag(std::string_view text);

}  // namespace book
