#pragma once

#include "fileio.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// Rules over document paths, free of any window. Whether a path is a page is
/// phonepage::isPagePath, the rule lectorel-convert uses too.
namespace docpath {

/// A document path split at its last "/": the folder before it and the name after it.
struct FolderAndName {
  std::string folder;
  std::string name;
};
FolderAndName splitDocumentPath(std::string_view path);

/// A chosen save name whose file name has no extension gets a "." so that the page's
/// extension replacement gives the name followed by ".htm".
std::string withExtensionDot(std::string path);

/// Whether a file can be read: it opens and its first byte reads (a folder does not).
files::FileStatus probeReadable(const std::string& path);

/// The size of a regular file; nothing for a missing file or anything else.
std::optional<std::uintmax_t> regularFileSize(const std::string& path);

/// The name the save dialog suggests for a document: the page it will become, "story.txt"
/// as "story.htm" and "noname" as "noname.htm".
std::string suggestedPageName(std::string_view documentName);

/// Whether the user may make files in a folder: it is one, and writable for this process.
bool mayWriteIn(const std::string& folder);

/// Whether writing a page would replace a file other than the document's own: something that
/// is not a folder is there and is not the document's file.
bool replacesAnotherFile(const std::string& page, const std::string& document);

}  // namespace docpath
