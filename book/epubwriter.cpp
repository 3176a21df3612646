/*
 * Builds an EPUB from chapters and metadata: first the list of files with their paths and
 * contents, then the zip made from it. The chapters are turned into XHTML before anything else,
 * because the package document must list every file a chapter was parted into. The two tables of
 * contents need just the chapters, as they link to first files alone. Paths and ids come from the
 * same two helpers throughout, which keeps links, manifest and spine in agreement.
 */
#include "epubwriter.h"

#include <cstdio>
#include <utility>

#include "chapterxhtml.h"
#include "oncores.h"
#include "xmlmarkup.h"

namespace book {
namespace {

// The full-path here must stay the path epubFiles gives the package document.
constexpr std::string_view kContainer =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<container version=\"1.0\" xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\">\n"
    "<rootfiles>\n"
    "<rootfile full-path=\"EPUB/package.opf\" media-type=\"application/oebps-package+xml\"/>\n"
    "</rootfiles>\n"
    "</container>\n";

// Paragraphs stand close together, each indented as a printed book's are, and keep the
// spaces and line breaks typed inside them, as the page does; the empty lines typed space
// them. A heading stands apart and unindented.
constexpr std::string_view kStyleSheet =
    "p { margin: 0; text-indent: 1.5em; white-space: pre-wrap; }\n"
    "h2 { margin: 0.5em 0; text-indent: 0; white-space: pre-wrap; }\n"
    ".large { font-size: larger; }\n";

// The files of each chapter, a chapter's first file first.
using ChapterFiles = std::vector<std::vector<std::string>>;

// "chapter-001.xhtml" for a chapter's first file, "chapter-001-002.xhtml" for its second.
std::string chapterPath(std::size_t chapter, std::size_t part = 0) {
  // Room enough for two 64-bit numbers of 20 digits: the longest name has 55 characters and the
  // closing zero.
  char name[64];
  if (part == 0) {
    // Both indexes count from 0 and the names from 1. Three digits are a minimum, not a limit:
    // index 999 gives "chapter-1000.xhtml".
    std::snprintf(name, sizeof name, "chapter-%03zu.xhtml", chapter + 1);
  } else {
    std::snprintf(name, sizeof name, "chapter-%03zu-%03zu.xhtml", chapter + 1, part + 1);
  }
  return name;
}

// The manifest id of a chapter's file, which the spine repeats to refer to it. Numbers are not
// padded here: chapter 0, part 1 gives "chapter-1-2", whose path is "chapter-001-002.xhtml".
std::string chapterId(std::size_t chapter, std::size_t part) {
  std::string id = "chapter-" + std::to_string(chapter + 1);
  if (part > 0) id += "-" + std::to_string(part + 1);
  return id;
}

std::string escaped(std::string_view text) {
  std::string out;
  appendEscaped(out, text);
  return out;
}

// The EPUB 3 navigation document, one flat entry per chapter. Its links are relative, so it must
// lie in the same folder as the chapter files.
std::string navXhtml(const std::vector<Chapter>& chapters, const BookMetadata& metadata) {
  std::string out = xhtmlHead(metadata, metadata.title, true);
  out += "<nav epub:type=\"toc\" id=\"toc\">\n<h1>Содержание</h1>\n<ol>\n";
  for (std::size_t i = 0; i < chapters.size(); ++i) {
    // Without a part, chapterPath names the chapter's first file. That file always exists, since
    // even a chapter with no blocks yields one document.
    out += "<li><a href=\"" + chapterPath(i) + "\">" + escaped(chapterLabel(chapters[i], metadata)) +
           "</a></li>\n";
  }
  out += "</ol>\n</nav>\n</body>\n</html>\n";
  return out;
}

// The same contents in the older NCX form, for readers that don't know the navigation document.
std::string tocNcx(const std::vector<Chapter>& chapters, const BookMetadata& metadata) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<ncx xmlns=\"http://www.daisy.org/z3986/2005/ncx/\" version=\"2005-1\">\n<head>\n";
  // Must equal the dc:identifier in packageOpf. The identifier is written unescaped in both
  // places, so it must hold no markup characters.
  out += "<meta name=\"dtb:uid\" content=\"urn:uuid:" + metadata.identifier + "\"/>\n";
  out += "<meta name=\"dtb:depth\" content=\"1\"/>\n";
  out +=
      "<meta name=\"dtb:totalPageCount\" content=\"0\"/>\n<meta name=\"dtb:maxPageNumber\" content=\"0\"/>\n";
  out += "</head>\n<docTitle><text>" + escaped(metadata.title) + "</text></docTitle>\n<navMap>\n";
  for (std::size_t i = 0; i < chapters.size(); ++i) {
    const std::string number = std::to_string(i + 1);
    out += "<navPoint id=\"chapter-" + number + "\" playOrder=\"" + number + "\"><navLabel><text>" +
           escaped(chapterLabel(chapters[i], metadata)) + "</text></navLabel><content src=\"" +
           chapterPath(i) + "\"/></navPoint>\n";
  }
  out += "</navMap>\n</ncx>\n";
  return out;
}

// Reads from `files` just how many parts each chapter has, never their text.
std::string packageOpf(const ChapterFiles& files, const BookMetadata& metadata) {
  const std::string date = isoDate(metadata.date);
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<package xmlns=\"http://www.idpf.org/2007/opf\" version=\"3.0\" unique-identifier=\"book-id\">\n"
      "<metadata xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n";
  out += "<dc:identifier id=\"book-id\">urn:uuid:" + metadata.identifier + "</dc:identifier>\n";
  out += "<dc:title>" + escaped(metadata.title) + "</dc:title>\n";
  out += "<dc:creator>" + escaped(metadata.author) + "</dc:creator>\n";
  out += "<dc:language>" + escaped(metadata.language) + "</dc:language>\n";
  out += "<dc:date>" + date + "</dc:date>\n";
  // This property needs a full UTC time, and the book's date has none, so midnight is written.
  out += "<meta property=\"dcterms:modified\">" + date + "T00:00:00Z</meta>\n";
  out += "</metadata>\n<manifest>\n";
  out += "<item id=\"nav\" href=\"nav.xhtml\" media-type=\"application/xhtml+xml\" properties=\"nav\"/>\n";
  out += "<item id=\"ncx\" href=\"toc.ncx\" media-type=\"application/x-dtbncx+xml\"/>\n";
  out += "<item id=\"style\" href=\"style.css\" media-type=\"text/css\"/>\n";
  for (std::size_t i = 0; i < files.size(); ++i) {
    for (std::size_t part = 0; part < files[i].size(); ++part) {
      out += "<item id=\"" + chapterId(i, part) + "\" href=\"" + chapterPath(i, part) +
             "\" media-type=\"application/xhtml+xml\"/>\n";
    }
  }
  // The toc attribute refers to the manifest item with the id "ncx" above.
  out += "</manifest>\n<spine toc=\"ncx\">\n";
  // The spine sets the reading order, so a chapter's later parts are listed too, right after its
  // first; the tables of contents leave them out.
  for (std::size_t i = 0; i < files.size(); ++i) {
    for (std::size_t part = 0; part < files[i].size(); ++part) {
      out += "<itemref idref=\"" + chapterId(i, part) + "\"/>\n";
    }
  }
  out += "</spine>\n</package>\n";
  return out;
}

}  // namespace

std::vector<EpubFile> epubFiles(const std::vector<Chapter>& chapters, const BookMetadata& metadata) {
  // The estimated size of the markup decides how many threads the work gets.
  std::size_t bytes = 0;
  for (const Chapter& chapter : chapters) bytes += markupEstimate(chapter);
  // Sized before the threads start: each task assigns only its own slot, so no lock is needed and
  // the chapters stay in order.
  ChapterFiles parts(chapters.size());
  cores::forEach(chapters.size(), cores::threadsFor(bytes),
                 [&](std::size_t i) { parts[i] = chapterXhtmlFiles(chapters[i], metadata); });
  std::size_t count = 0;
  for (const std::vector<std::string>& chapterParts : parts) count += chapterParts.size();
  std::vector<EpubFile> files;
  // Six is the number of fixed files pushed below, before the chapters; "mimetype" has to stay the
  // first of them.
  files.reserve(count + 6);
  files.push_back({"mimetype", "application/epub+zip"});
  files.push_back({"META-INF/container.xml", std::string(kContainer)});
  files.push_back({"EPUB/package.opf", packageOpf(parts, metadata)});
  files.push_back({"EPUB/nav.xhtml", navXhtml(chapters, metadata)});
  files.push_back({"EPUB/toc.ncx", tocNcx(chapters, metadata)});
  files.push_back({"EPUB/style.css", std::string(kStyleSheet)});
  for (std::size_t i = 0; i < parts.size(); ++i) {
    for (std::size_t part = 0; part < parts[i].size(); ++part) {
      // The texts are moved out, not copied. The vectors keep their lengths, so the loop bounds
      // still hold.
      files.push_back({"EPUB/" + chapterPath(i, part), std::move(parts[i][part])});
    }
  }
  return files;
}

// The result is nullopt when zipping fails. The book's own date also dates the zip entries.
std::optional<std::string> writeEpub(const std::vector<Chapter>& chapters, const BookMetadata& metadata) {
  return zipEpub(epubFiles(chapters, metadata), metadata.date);
}

}  // namespace book
