#pragma once

#include "textencoding.h"

#include <optional>
#include <string_view>

/// The names people know the text encodings by.
namespace codec {

/// The name shown for an encoding: "UTF-8", "UTF-16LE", "Windows-1251", "KOI8-R"...
std::string_view displayName(TextEncoding encoding);

/// The encoding of a name as tools and people write it, in any letter case: the display name or
/// one of its usual aliases (cp1251, koi8r, ibm866, dos, maccyrillic, utf8, utf-16 for
/// little-endian UTF-16 as Windows writes it...); nullopt for a name of no encoding known here.
std::optional<TextEncoding> parseEncodingName(std::string_view name);

}  // namespace codec
