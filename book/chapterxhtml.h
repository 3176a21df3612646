#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "bookchapters.h"
#include "bookmetadata.h"

namespace book {

/// The largest an EPUB's XHTML file may grow, in bytes, less one: readers built on Adobe's
/// engine refuse to open larger ones.
inline constexpr std::size_t kChapterFileLimit = 256 * 1024;

/// The head of an EPUB's XHTML document up to its open body; `nav` adds the namespace of the
/// navigation document.
std::string xhtmlHead(const BookMetadata& metadata, std::string_view title, bool nav);

/// What a chapter is called in the tables of contents: its heading, or the book's title for
/// the text before the first heading.
std::string chapterLabel(const Chapter& chapter, const BookMetadata& metadata);

/// The XHTML documents of a chapter in reading order, each a complete document of fewer than
/// `limit` bytes: a file ends before the paragraph that would take it to the limit, so a
/// chapter is parted only between paragraphs, and a paragraph larger than that has a file
/// of its own. The heading opens the first file.
std::vector<std::string> chapterXhtmlFiles(const Chapter& chapter, const BookMetadata& metadata,
                                           std::size_t limit = kChapterFileLimit);

}  // namespace book
