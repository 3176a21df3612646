#pragma once

#include <string>
#include <vector>

#include "bookchapters.h"
#include "bookmetadata.h"

namespace book {

/// A FictionBook 2.0 document in UTF-8: one section per chapter, headings as section titles,
/// empty paragraphs and the lines of a paragraph with line breaks as FictionBook draws them.
std::string writeFb2(const std::vector<Chapter>& chapters, const BookMetadata& metadata);

}  // namespace book
