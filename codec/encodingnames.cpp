/*
 * Turns names of text encodings into TextEncoding values and back. Several spellings lead to one
 * encoding, while each encoding has a single display name. Each display name also parses back to
 * its own encoding, which a change to either list has to preserve.
 */
#include "encodingnames.h"

#include <algorithm>
#include <array>
#include <string>

namespace codec {
namespace {

struct Alias {
  // An entry with a capital would never match, since the name sought is lowered before it is
  // compared.
  std::string_view name;  // lower case
  TextEncoding encoding;
};

constexpr std::array kAliases = {
    Alias{"utf-8", TextEncoding::Utf8},
    Alias{"utf8", TextEncoding::Utf8},
    // Windows writes UTF-16 little-endian, and calls it «Юникод».
    Alias{"utf-16", TextEncoding::Utf16Le},
    Alias{"utf16", TextEncoding::Utf16Le},
    Alias{"utf-16le", TextEncoding::Utf16Le},
    Alias{"utf16le", TextEncoding::Utf16Le},
    Alias{"utf-16be", TextEncoding::Utf16Be},
    Alias{"utf16be", TextEncoding::Utf16Be},
    Alias{"windows-1251", TextEncoding::Windows1251},
    Alias{"cp1251", TextEncoding::Windows1251},
    Alias{"win1251", TextEncoding::Windows1251},
    Alias{"koi8-r", TextEncoding::Koi8R},
    Alias{"koi8r", TextEncoding::Koi8R},
    Alias{"koi8-u", TextEncoding::Koi8U},
    Alias{"koi8u", TextEncoding::Koi8U},
    Alias{"cp866", TextEncoding::Cp866},
    Alias{"ibm866", TextEncoding::Cp866},
    Alias{"dos", TextEncoding::Cp866},
    Alias{"iso-8859-5", TextEncoding::Iso8859_5},
    Alias{"iso8859-5", TextEncoding::Iso8859_5},
    Alias{"mac-cyrillic", TextEncoding::MacCyrillic},
    Alias{"maccyrillic", TextEncoding::MacCyrillic},
    Alias{"x-mac-cyrillic", TextEncoding::MacCyrillic},
    Alias{"cp10007", TextEncoding::MacCyrillic},
};

}  // namespace

std::string_view displayName(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::Utf8: return "UTF-8";
    case TextEncoding::Utf16Le: return "UTF-16LE";
    case TextEncoding::Utf16Be: return "UTF-16BE";
    case TextEncoding::Windows1251: return "Windows-1251";
    case TextEncoding::Koi8R: return "KOI8-R";
    case TextEncoding::Koi8U: return "KOI8-U";
    case TextEncoding::Cp866: return "CP866";
    case TextEncoding::Iso8859_5: return "ISO-8859-5";
    case TextEncoding::MacCyrillic: return "Mac Cyrillic";
  }
  // Reached only by a value that none of the cases names; the result is then an empty view.
  return {};
}

// The whole name must match after lowering: "KOI8-R" becomes "koi8-r" and is found, while "koi8",
// a name with spaces around it or an empty one gives nullopt.
std::optional<TextEncoding> parseEncodingName(std::string_view name) {
  std::string lower(name);
  // Only A to Z change, whatever the locale; other bytes stay as they are.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  for (const Alias& alias : kAliases)
    if (alias.name == lower) return alias.encoding;
  // Lowering "Mac Cyrillic" leaves its space, which no alias in the table has.
  if (lower == "mac cyrillic") return TextEncoding::MacCyrillic;  // the display name
  return std::nullopt;
}

}  // namespace codec
