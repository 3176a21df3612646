#pragma once

#include "readresult.h"

#include <string_view>

namespace readers {

/// A FictionBook 2 book as a document: section titles as paragraphs in the page's large size
/// (a title of several lines one heading, its lines parted by line breaks), paragraphs, poems,
/// epigraphs, citations and subtitles as paragraphs of their own, strong as bold, emphasis as
/// underline, empty lines as empty paragraphs, the notes after the text; title and author from
/// the description. Markup that is not well-formed is read as far as it goes and told as
/// Notice::MarkupMended; Damaged when nothing of it can be read. Reads no other file.
ReadOutcome readFb2(std::string_view bytes);

}  // namespace readers
