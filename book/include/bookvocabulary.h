#pragma once

#include <string_view>

namespace book {

/// Whether a FictionBook reader knows the genre: one of the names the FictionBook genre list
/// gives ("sf", "prose_classic", "unrecognised", ...), in lower case as written there.
bool isFictionBookGenre(std::string_view genre);

/// Whether text is a well-formed language tag of BCP 47 as books carry one: a language of two to
/// eight letters, then script, region, variants, extensions and a private part, each subtag of
/// its own shape ("ru", "en-GB", "sr-Latn", "de-1996", "ca-ES-valencia").
bool isLanguageTag(std::string_view text);

}  // namespace book
