#pragma once

#include <string>
#include <string_view>

#include "pagekind.h"
#include "settings.h"

/// The export of the editor's RTF to a phone page: pure functions over bytes.
namespace phonepage {

/// The body tag line, CR LF included: the text colour from the first colour of
/// the RTF colour table, the background from `background`.
std::string bodyTagLine(std::string_view rtf, Rgb background);

/// The page's file name: the name up to the last "." of its last path
/// component, then ".htm"; a name without such a "." gets ".htm" appended.
std::string pagePath(std::string_view name);

/// The page for the bytes of a working RTF file (one trailing Ctrl-Z dropped):
/// the header, the body tag line, and the document's text as the page shows it.
std::string exportPage(std::string_view rtfBytes, const Settings& settings,
                       PageKind kind = PageKind::Classic);

/// A value as two upper-case hex digits: no leading zeros, "0" prepended up to
/// two digits, a longer result cut to its first two digits.
std::string twoHexDigits(unsigned long long value);

/// The RTF size control word for a size in points: "\fs" and twice the size,
/// right-aligned in a field of two characters.
std::string sizeControlWord(int points);

}  // namespace phonepage
