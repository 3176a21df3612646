/*
 * Builds a whole FB2 or EPUB book in memory and then puts it on disk. The chapters are split
 * first, because the metadata may take its title from them and its identifier covers their text. A
 * file is written only when the bytes were made, so a failed build leaves an existing book
 * untouched.
 */
#include "bookfile.h"

#include <cerrno>

#include "epubwriter.h"
#include "fb2writer.h"

namespace book {

std::string bookPath(std::string_view name, BookFormat format) {
  const std::size_t slash = name.rfind('/');
  const std::size_t dot = name.rfind('.');
  // A dot counts only after the last slash: "a/b.txt" becomes "a/b.fb2", while "dir.v2/novel"
  // keeps its folder and becomes "dir.v2/novel.fb2".
  const bool dotInFileName =
      dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
  std::string path(dotInFileName ? name.substr(0, dot) : name);
  path += format == BookFormat::Fb2 ? ".fb2" : ".epub";
  return path;
}

std::optional<std::string> bookBytes(const doc::Document& document, const BookDetails& details,
                                     std::string_view documentPath, BookFormat format,
                                     const Settings& settings, const BookDate& date) {
  const std::vector<Chapter> chapters = splitChapters(document, settings);
  const BookMetadata metadata = resolveMetadata(details, chapters, documentPath, date);
  if (format == BookFormat::Fb2) return writeFb2(chapters, metadata);
  return writeEpub(chapters, metadata);
}

BookSaveResult writeBookFile(const doc::Document& document, const BookDetails& details, std::string_view name,
                             BookFormat format, const Settings& settings) {
  BookSaveResult result;
  result.bookPath = bookPath(name, format);
  const auto bytes = bookBytes(document, details, name, format, settings, bookDate());
  // Zipping in memory fails only when memory runs out.
  result.status = bytes ? files::writeFileAtomically(result.bookPath, *bytes)
                        : files::FileStatus::failure(result.bookPath, ENOMEM);
  return result;
}

}  // namespace book
