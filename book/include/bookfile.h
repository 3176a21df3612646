#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "bookmetadata.h"
#include "fileio.h"
#include "settings.h"
#include "styledtext.h"

namespace book {

/// The two kinds of book a document can become.
enum class BookFormat { Fb2, Epub };

/// The book's file name: the name up to the last "." of its last path component, then ".fb2"
/// or ".epub"; a name without such a "." gets the extension appended.
std::string bookPath(std::string_view name, BookFormat format);

/// The bytes of the document's book; `documentPath` names the document for a title nobody
/// gave. nullopt when an EPUB could not be zipped.
std::optional<std::string> bookBytes(const doc::Document& document, const BookDetails& details,
                                     std::string_view documentPath, BookFormat format,
                                     const Settings& settings, const BookDate& date);

/// Where a book went, and whether writing it failed.
struct BookSaveResult {
  std::string bookPath;
  files::FileStatus status;  // names the book file on failure
};

/// Writes the document's book at bookPath(name, format), dated bookDate(), replacing an old
/// book only once the new one is complete.
BookSaveResult writeBookFile(const doc::Document& document, const BookDetails& details, std::string_view name,
                             BookFormat format, const Settings& settings);

}  // namespace book
