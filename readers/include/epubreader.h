#pragma once

#include "readresult.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace readers {

/// The bytes of an entry of the book's container by its path ("META-INF/container.xml"); nullopt
/// when the container has no such entry.
using EntryReader = std::function<std::optional<std::string>(std::string_view path)>;

/// An EPUB 2 or 3 book as a document: the container names the package document, whose metadata
/// give the title and author and whose spine gives the documents of the text in order, each read
/// as a web page's body is, with h1 to h3 as headings in the large size, the small size kept and
/// the spaces of paragraphs as typed. Paths are taken relative to the package document and
/// percent-decoded; one that climbs out of the container is refused as Unsafe. Damaged when the
/// container, the package or every document of the spine is missing.
ReadOutcome readEpub(const EntryReader& fileAt);

}  // namespace readers
