#pragma once

#include <optional>
#include <string>
#include <vector>

#include "bookchapters.h"
#include "bookmetadata.h"

namespace book {

/// One file of an EPUB container: its path inside the container and its bytes.
struct EpubFile {
  std::string path;
  std::string bytes;
};

/// The files of an EPUB 3 book in container order: "mimetype", the container, the package
/// document, the navigation document, the NCX table for older readers, the style sheet and the
/// XHTML files of each chapter: one, or more when the chapter is long (each under 256 KB, see
/// chapterXhtmlFiles); the tables of contents point at each chapter's first file.
std::vector<EpubFile> epubFiles(const std::vector<Chapter>& chapters, const BookMetadata& metadata);

/// The files zipped as an EPUB in their order, so "mimetype" first and stored, the rest deflated, all dated
/// `date`, so that the same files give the same bytes. nullopt when zipping failed.
std::optional<std::string> zipEpub(const std::vector<EpubFile>& files, const BookDate& date);

/// The EPUB book of the chapters; nullopt when zipping failed.
std::optional<std::string> writeEpub(const std::vector<Chapter>& chapters, const BookMetadata& metadata);

}  // namespace book
