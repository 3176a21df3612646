#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "pagekind.h"
#include "settings.h"

/// The import of a phone page back to the editor's RTF: pure functions over bytes.
namespace phonepage {

/// What a phone page gives back: the RTF for the editor (Windows-1251 bytes),
/// the page's background, whose components may be negative, and the kind of
/// page it was, so that saving it again keeps that kind.
struct ImportResult {
  std::string rtf;
  Rgb background;
  PageKind kind = PageKind::Classic;
};

/// The RTF and background of a page; nullopt when the bytes are not one of
/// the program's pages (the product name is nowhere in them).
std::optional<ImportResult> importPage(std::string_view pageBytes, const Settings& settings);

/// A page's background as the background setting takes it: each component
/// held to 0..255 (a page with lower-case digits gives -17).
Rgb backgroundSetting(Rgb pageBackground);

/// The value of a colour component as pages write it: digits from
/// "0123456789ABCDEF" only, any other character counts as -1 ("ff" gives -17).
int pageHexValue(std::string_view digits);

/// The RTF size control word for a size in points: "\fs" and twice the size,
/// right-aligned in a field of two characters.
std::string sizeControlWord(int points);

}  // namespace phonepage
