#pragma once

#include "readresult.h"
#include "settings.h"
#include "textencoding.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace readers {

/// The formats the program reads a file as.
enum class FileFormat { PlainText, Rtf, WebPage, Fb2, Epub, Docx, Odt };

/// The largest file the program opens, and the most an archive may unpack to.
inline constexpr std::size_t kLargestFileBytes = std::size_t{16} << 20;

/// The format a file's name says, by its extension in any letter case (".txt", ".rtf", ".htm",
/// ".html", ".xhtml", ".fb2", ".fb2.zip", ".epub", ".docx", ".odt", and a name ending in "htm"
/// as pages have always been named); nullopt for a name that says none of them.
std::optional<FileFormat> formatOfName(std::string_view path);

/// The format the bytes show beyond doubt: RTF's "{\rtf", a zip holding a book or a document, a
/// FictionBook root, an HTML document; nullopt for anything else, plain text among it.
std::optional<FileFormat> formatOfContent(std::string_view bytes);

/// The format a file is read as. The name decides, except where the content plainly says
/// otherwise: RTF or a zip is read as what it is whatever its name, and a name that says nothing
/// leaves it to the content; what neither tells is plain text.
FileFormat formatOfFile(std::string_view path, std::string_view bytes);

/// Whether readDocumentFile reads these bytes as RTF and so gives rtf::readRtf's document and
/// repairs and nothing else; such a file may be read into a paragraph sink (rtf::readRtf) instead.
bool readsAsRtf(std::string_view path, std::string_view bytes);

/// What the user chose for the reading.
struct ReadOptions {
  std::optional<codec::TextEncoding> encoding;  // a plain text's encoding, instead of the detected one
};

/// A file's bytes read into the document as formatOfFile says: a page the program wrote through
/// the page import (its background and kind kept), any other web page by the web page reader, a
/// zip through the archive's limits, an FB2 in a zip as the FB2 inside. TooLarge past
/// kLargestFileBytes, read or unpacked.
ReadOutcome readDocumentFile(std::string_view path, std::string_view bytes, const Settings& settings,
                             const ReadOptions& options = {});

}  // namespace readers
