/*
 * Builds the files of an EPUB 3 book as strings and has them zipped. epubFiles gathers the fixed
 * files, the package, two tables of contents and one XHTML page per chapter; writeEpub passes that
 * list on to zipEpub. The parts refer to each other by path and id, so chapterPath and the
 * "chapter-N" ids must agree across the package, both tables and the list of files. Text from the
 * document or the user is escaped on its way into the markup.
 */
#include "epubwriter.h"

#include <cstdio>

#include "xmlmarkup.h"

namespace book {
namespace {

// Bold and underline are given as bare element names, the sizes as whole tags, since the large one
// carries a class that kStyleSheet defines.
constexpr InlineTags kXhtmlTags{"strong", "u", "<span class=\"large\">", "</span>", "<small>", "</small>"};
// A heading is large as a whole already.
constexpr InlineTags kHeadingTags{"strong", "u", {}, {}, "<small>", "</small>"};

// The full-path is where a reader starts, so it must match the package's path in epubFiles.
constexpr std::string_view kContainer =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<container version=\"1.0\" xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\">\n"
    "<rootfiles>\n"
    "<rootfile full-path=\"EPUB/package.opf\" media-type=\"application/oebps-package+xml\"/>\n"
    "</rootfiles>\n"
    "</container>\n";

// Paragraphs keep the spaces and line breaks typed, as the page does, and stand close
// together: the empty lines typed space them.
constexpr std::string_view kStyleSheet =
    "p { margin: 0; text-indent: 0; white-space: pre-wrap; }\n"
    "h2 { margin: 0.5em 0; white-space: pre-wrap; }\n"
    ".large { font-size: larger; }\n";

// Counts from 1 and pads to three digits: index 0 gives "chapter-001.xhtml", index 999
// "chapter-1000.xhtml". The name is relative to the EPUB folder, where the files that link to it
// also lie.
std::string chapterPath(std::size_t index) {
  char name[48];
  std::snprintf(name, sizeof name, "chapter-%03zu.xhtml", index + 1);
  return name;
}

// What a chapter is called in the tables of contents: its heading, or the book's title for
// the text before the first heading.
std::string chapterLabel(const Chapter& chapter, const BookMetadata& metadata) {
  if (chapter.heading) {
    std::string label = oneLineText(*chapter.heading);
    if (!label.empty()) return label;
  }
  // The dash keeps the label from being empty, which would leave a link with nothing to show or
  // press.
  return metadata.title.empty() ? std::string("—") : metadata.title;
}

std::string escaped(std::string_view text) {
  std::string out;
  appendEscaped(out, text);
  return out;
}

// Ends with <body> open; the caller writes the content and closes both body and html.
std::string xhtmlHead(const BookMetadata& metadata, std::string_view title, bool nav) {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE html>\n";
  out += "<html xmlns=\"http://www.w3.org/1999/xhtml\"";
  // The contents page uses the epub:type attribute, and an undeclared prefix would make its XML
  // malformed.
  if (nav) out += " xmlns:epub=\"http://www.idpf.org/2007/ops\"";
  const std::string language = escaped(metadata.language);
  out += " xml:lang=\"" + language + "\" lang=\"" + language + "\">\n";
  out += "<head>\n<meta charset=\"utf-8\"/>\n<title>" + escaped(title) + "</title>\n";
  out += "<link rel=\"stylesheet\" type=\"text/css\" href=\"style.css\"/>\n</head>\n<body>\n";
  return out;
}

// A line break shows as <br/>; a paragraph that is empty or ends with a break gets one more,
// since a browser draws no line for a break at a block's end.
void appendLines(std::string& out, const BookParagraph& paragraph, const InlineTags& tags = kXhtmlTags) {
  for (std::size_t i = 0; i < paragraph.lines.size(); ++i) {
    if (i > 0) out += "<br/>";
    appendLine(out, paragraph.lines[i], tags);
  }
  // Relies on the paragraph having at least one line, as splitChapters ensures. Lines "a" and "b"
  // give "a<br/>b", "a" and an empty line give "a<br/><br/>", and one empty line gives "<br/>".
  const Line& last = paragraph.lines.back();
  bool lastEmpty = true;
  for (const Piece& piece : last) lastEmpty = lastEmpty && piece.text.empty();
  if (lastEmpty) out += "<br/>";
}

std::string chapterXhtml(const Chapter& chapter, const BookMetadata& metadata) {
  std::string out = xhtmlHead(metadata, chapterLabel(chapter, metadata), false);
  // Room for the whole chapter at once, so that a long one is not copied again and again as the
  // string grows.
  out.reserve(out.size() + markupEstimate(chapter));
  if (chapter.heading) {
    out += "<h2>";
    appendLines(out, *chapter.heading, kHeadingTags);
    out += "</h2>\n";
  }
  for (const BookParagraph& paragraph : chapter.paragraphs) {
    out += "<p>";
    appendLines(out, paragraph);
    out += "</p>\n";
  }
  out += "</body>\n</html>\n";
  return out;
}

// The table of contents EPUB 3 readers use. Its list needs at least one entry to be valid, and
// splitChapters never returns an empty list.
std::string navXhtml(const std::vector<Chapter>& chapters, const BookMetadata& metadata) {
  std::string out = xhtmlHead(metadata, metadata.title, true);
  out += "<nav epub:type=\"toc\" id=\"toc\">\n<h1>Содержание</h1>\n<ol>\n";
  for (std::size_t i = 0; i < chapters.size(); ++i) {
    out += "<li><a href=\"" + chapterPath(i) + "\">" + escaped(chapterLabel(chapters[i], metadata)) +
           "</a></li>\n";
  }
  out += "</ol>\n</nav>\n</body>\n</html>\n";
  return out;
}

// The older table of contents, for readers that know only EPUB 2; it shows the same labels in the
// same order as navXhtml.
std::string tocNcx(const std::vector<Chapter>& chapters, const BookMetadata& metadata) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<ncx xmlns=\"http://www.daisy.org/z3986/2005/ncx/\" version=\"2005-1\">\n<head>\n";
  // Must be the same text as dc:identifier in the package, since the two tie the table to the
  // book.
  out += "<meta name=\"dtb:uid\" content=\"urn:uuid:" + metadata.identifier + "\"/>\n";
  // The navPoints are not nested, hence a depth of 1.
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

std::string packageOpf(const std::vector<Chapter>& chapters, const BookMetadata& metadata) {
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
  // EPUB 3 demands a full UTC time here, to the second, so the day is written as its midnight.
  out += "<meta property=\"dcterms:modified\">" + date + "T00:00:00Z</meta>\n";
  out += "</metadata>\n<manifest>\n";
  out += "<item id=\"nav\" href=\"nav.xhtml\" media-type=\"application/xhtml+xml\" properties=\"nav\"/>\n";
  out += "<item id=\"ncx\" href=\"toc.ncx\" media-type=\"application/x-dtbncx+xml\"/>\n";
  out += "<item id=\"style\" href=\"style.css\" media-type=\"text/css\"/>\n";
  for (std::size_t i = 0; i < chapters.size(); ++i) {
    out += "<item id=\"chapter-" + std::to_string(i + 1) + "\" href=\"" + chapterPath(i) +
           "\" media-type=\"application/xhtml+xml\"/>\n";
  }
  // Here "ncx" is the id of the manifest item above, not a file name. The order of the itemrefs is
  // the reading order, and each idref must repeat a manifest id.
  out += "</manifest>\n<spine toc=\"ncx\">\n";
  for (std::size_t i = 0; i < chapters.size(); ++i) {
    out += "<itemref idref=\"chapter-" + std::to_string(i + 1) + "\"/>\n";
  }
  out += "</spine>\n</package>\n";
  return out;
}

}  // namespace

std::vector<EpubFile> epubFiles(const std::vector<Chapter>& chapters, const BookMetadata& metadata) {
  std::vector<EpubFile> files;
  files.reserve(chapters.size() + 6);
  // The EPUB container format wants this entry first and uncompressed, so that the type can be
  // read at a fixed place. zipEpub keeps the order of this list and stores each entry as it is.
  files.push_back({"mimetype", "application/epub+zip"});
  files.push_back({"META-INF/container.xml", std::string(kContainer)});
  files.push_back({"EPUB/package.opf", packageOpf(chapters, metadata)});
  files.push_back({"EPUB/nav.xhtml", navXhtml(chapters, metadata)});
  files.push_back({"EPUB/toc.ncx", tocNcx(chapters, metadata)});
  files.push_back({"EPUB/style.css", std::string(kStyleSheet)});
  for (std::size_t i = 0; i < chapters.size(); ++i) {
    files.push_back({"EPUB/" + chapterPath(i), chapterXhtml(chapters[i], metadata)});
  }
  return files;
}

// Gives no value when zipEpub refuses the list, as with more than 65535 files or an archive that
// reaches 4 GiB.
std::optional<std::string> writeEpub(const std::vector<Chapter>& chapters, const BookMetadata& metadata) {
  return zipEpub(epubFiles(chapters, metadata), metadata.date);
}

}  // namespace book
