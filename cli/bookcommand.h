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

/// The "book" command: a text, RTF file or page through the editor's document to an FB2 or EPUB book.
namespace phonepage {

/// Where the book of an input goes: beside it with the book's extension, or under that name in `folder`.
std::string bookTarget(std::string_view input, const std::optional<std::string>& folder,
                       book::BookFormat format);

/// Writes the book of each input, past any that fails, with the same lines, messages and exit
/// codes as convertPages, up to `jobs` at once. A title not given is each book's own default.
ExitCode convertBooks(const std::vector<std::string>& inputs, const std::optional<std::string>& folder,
                      book::BookFormat format, const book::BookDetails& details, std::ostream& out,
                      std::ostream& err, unsigned jobs = 1);

}  // namespace phonepage
