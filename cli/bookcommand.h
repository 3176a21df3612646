#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bookfile.h"
#include "converttool.h"
#include "pagecommand.h"
#include "settings.h"

/// The "book" command: any file the window opens, through the editor's document, to an FB2 or
/// EPUB book.
namespace cli {

/// Where the book of an input goes: beside it with the book's extension, or under that name in `folder`.
std::string bookTarget(std::string_view input, const std::optional<std::string>& folder,
                       book::BookFormat format);

/// The details a book of an input is written with: those given, and for each left empty the
/// one the input names of itself (an FB2's or EPUB's title and author).
book::BookDetails detailsFor(const book::BookDetails& given, const readers::BookInfo& own);

/// Writes the book of each input, past any that fails, with the same lines, messages and exit
/// codes as convertPages, up to `jobs` at once. A title not given is each book's own default.
/// A plain text is structured unless `options` keeps its lines.
ExitCode convertBooks(const std::vector<std::string>& inputs, const std::optional<std::string>& folder,
                      book::BookFormat format, const book::BookDetails& details, std::ostream& out,
                      std::ostream& err, const InputOptions& options = {.lines = TextLines::Structured},
                      unsigned jobs = 1);

}  // namespace cli
