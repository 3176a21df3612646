#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "pagekind.h"
#include "settings.h"
#include "styledtext.h"

/// The import of a phone page back to the document: pure functions over bytes.
namespace phonepage {

/// What a phone page gives back: the document, the page's background, whose components may be
/// negative, and the kind of page it was, so that saving it again keeps that kind.
struct ImportResult {
  doc::Document document;
  Rgb background;
  PageKind kind = PageKind::Classic;
};

/// The document, background and kind of a page; nullopt when the bytes are not one of the
/// program's pages (the product name is nowhere in them). The block is read straight into the
/// document: a paragraph per line, bold, underline and the three sizes of `settings` where its
/// tags set them, entities and the escapes of older pages as their characters, in the page's
/// text colour (each component held to 0..255), the editor's font and the medium size
/// (doc::CharFormat's) until a tag changes them.
std::optional<ImportResult> importPage(std::string_view pageBytes, const Settings& settings);

/// A page as the editor's RTF, Windows-1251, and its background.
struct PageRtf {
  std::string rtf;
  Rgb background;
};

/// The page as RTF, for `lectorel-convert import`: each tag and line end of the block as its
/// control word, where it stands, the colour table holding the text colour as the page writes
/// it, a character the code page lacks as "\uN?". The RTF reader reads it as importPage reads
/// the page. nullopt when the bytes are not one of the program's pages.
std::optional<PageRtf> importPageAsRtf(std::string_view pageBytes, const Settings& settings);

/// The colours a page names, as the import reads them.
struct PageColours {
  Rgb text;
  Rgb background;
};

/// The text colour and the background of a page: the six hex digits that stand seven
/// characters after the first "text=" and ten after the first "bgcolor=" (the body tag as the
/// program writes it), each pair read by pageHexValue; without the attribute, those at the
/// same distance from the page's start. The one reading of a page's colours, for the import
/// and the window alike.
PageColours pageColours(std::string_view pageBytes);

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
