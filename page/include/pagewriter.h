#pragma once

#include <string>
#include <string_view>

#include "fileio.h"
#include "pagekind.h"
#include "settings.h"
#include "stagedwrite.h"
#include "styledtext.h"

namespace rtf {
struct RtfRepairs;
}

/// The phone page of a styled-text document: the one way a page is written, by Save, by the
/// phone preview and by lectorel-convert alike.
namespace phonepage {

/// The page of a document: the header, the body tag line (the text colour is the document's
/// text colour, rtf::textColor) and the document's text in a preformatted block, as the
/// kind of page told. The block carries bold, underline and the three sizes of `settings`
/// (a size that is neither the large nor the small one shows at the medium size) as tags
/// where they change, right before a character; its text is UTF-8 with "&", "<" and ">" as
/// entities, a tab as eight spaces, a line break and every paragraph's end as CR LF, control
/// characters and lone halves of surrogate pairs left out.
std::string writePage(const doc::Document& doc, const Settings& settings, PageKind kind = PageKind::Classic);

/// The page of an RTF text, as writePage writes that of the document rtf::readRtf reads from
/// it, written as the paragraphs are read: the document is never kept whole. What the reading
/// mended goes to `repairs`, as rtf::readRtf tells it.
std::string pageOfRtf(std::string_view rtf, const Settings& settings, PageKind kind = PageKind::Classic,
                      rtf::RtfRepairs* repairs = nullptr);

/// Writes the page of an RTF text, pageOfRtf's bytes, to a file as writeFileAtomically does,
/// in pieces as the paragraphs are read: neither the document nor the page is held whole. What
/// the reading mended goes to `repairs`, as rtf::readRtf tells it.
files::FileStatus writePageOfRtf(const std::string& path, std::string_view rtf, const Settings& settings,
                                 PageKind kind = PageKind::Classic, rtf::RtfRepairs* repairs = nullptr);

/// Stages the page of an RTF text, pageOfRtf's bytes, in `file` in pieces as the paragraphs are
/// read, for its owner to commit; file.status() tells whether the staging failed.
void stagePageOfRtf(files::StagedWrite& file, std::string_view rtf, const Settings& settings,
                    PageKind kind = PageKind::Classic, rtf::RtfRepairs* repairs = nullptr);

/// The body tag line, CR LF included, for a text colour and a background (components held
/// to 0..255 are written as two hex digits each; see twoHexDigits for others).
std::string bodyTagLine(Rgb text, Rgb background);

/// The page's file name: the name up to the last "." of its last path
/// component, then ".htm"; a name without such a "." gets ".htm" appended.
std::string pagePath(std::string_view name);

/// Whether a file is taken for a phone page, by the window and by lectorel-convert alike:
/// its name ends in "htm" in any letter case ("story.htm", "STORY.HTM", "story.xhtm").
bool isPagePath(std::string_view path);

/// The text with the letters A to Z made lower case; every other byte as it is.
std::string lowerAscii(std::string_view text);

/// A value as two upper-case hex digits: no leading zeros, "0" prepended up to
/// two digits, a longer result cut to its first two digits.
std::string twoHexDigits(unsigned long long value);

}  // namespace phonepage
