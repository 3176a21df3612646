#pragma once

#include "fuzzproperties.h"

#include <map>
#include <string>
#include <string_view>

/// Properties of the readers of books and web pages, whatever the bytes.
namespace fuzzcheck {

/// The FictionBook reader: a sane document, each notice once; saved as a book and opened again,
/// it opens without mending and saves to the same book.
Verdict checkFb2Reader(std::string_view bytes);

/// The web page reader: a sane document, each notice once, the same for the same bytes.
Verdict checkWebPageReader(std::string_view bytes);

/// The EPUB reader over the entries framed in the bytes (see epubFrames): a sane document or a
/// refusal; a document saved as a book and opened again saves to the same book's files.
Verdict checkEpubReader(std::string_view bytes);

/// The entries of a book as the EPUB fuzzer frames them: name, NUL, bytes, NUL, and so on; a
/// name without bytes names an empty entry.
std::map<std::string, std::string, std::less<>> epubFrames(std::string_view bytes);

}  // namespace fuzzcheck
