#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "styledtext.h"

/// A document made from any bytes, and what saving it as a page must keep.
namespace fuzzcheck {

/// A document of ASCII with the RTF and HTML specials, typed markup and
/// entities ("&lt;", "</pre>", "<!--", "<b>", "&#92;", "\'cf"), Cyrillic, ё, «»,
/// →, é and an emoji, tabs and empty paragraphs, in bold, underline, italic,
/// four sizes and two colours, each byte of `bytes` adding one character,
/// piece of text, break or format change.
doc::Document generatedDocument(std::string_view bytes);

/// Saving the document as a page shows exactly its text; opening the page
/// gives back the text (tabs as eight spaces) and the formats a page
/// carries; saving that again writes the same page. nullopt when all hold.
std::optional<std::string> checkDocumentPage(const doc::Document& doc);

/// The page's text as a browser shows it: its preformatted block without the
/// line end right after "<pre>" and without the seven tags, its entities
/// decoded; marked "<markup>" when any other "<" or ">" is left.
std::string pageText(const std::string& page);

/// The text a page of the document must show: each paragraph's characters in UTF-8 with
/// tabs as eight spaces and line breaks as CR LF, then CR LF.
std::string expectedPageText(const doc::Document& doc);

/// A generated document in which the bytes also pick paragraphs to set all in the large
/// size, so that books made of it have chapters, some of them right after another.
doc::Document generatedBookDocument(std::string_view bytes);

/// The text a book of the document must read back as: each paragraph's characters in UTF-8
/// (those XML cannot carry left out) with tabs as eight spaces and line breaks as LF, without
/// the spaces it starts with, then LF. In FictionBook, whose titles must be followed by some text, a heading right before another
/// or at the end is followed by one empty line.
std::string expectedBookText(const doc::Document& doc, bool fictionBook);

}  // namespace fuzzcheck
