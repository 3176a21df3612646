/*
 * Decides which format a file is in and reads it into a document. readDocumentFile turns away
 * bytes over the size limit, has formatOfFile weigh the name against the content, and hands the
 * bytes to the plain text or RTF reader or to one of the markup readers. Zips are opened once to
 * tell their format and, for EPUB and zipped FB2, again to read them, both times under the same
 * unpacking limit. Failures come back as a ReadError.
 */
#include "documentfile.h"

#include "markupreaders.h"
#include "pageimport.h"
#include "pagewriter.h"
#include "plaintextfile.h"
#include "rtfreader.h"
#include "zipreader.h"
#include "ziperrors.h"

#include <algorithm>
#include <array>
#include <utility>

namespace readers {

namespace {

bool endsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

std::string_view fileNameOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

constexpr std::string_view kZipSignature = "PK\x03\x04";

// The signature counts at the very start only, so an archive without entries, which begins with
// another record, is no zip here.
bool isZip(std::string_view bytes) { return bytes.starts_with(kZipSignature); }

// Leading white space and a byte-order mark are what may stand before the first tag.
std::string_view afterBlanks(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  const std::size_t first = bytes.find_first_not_of(" \t\r\n");
  return first == std::string_view::npos ? std::string_view{} : bytes.substr(first);
}

// The first kilobytes tell a markup's root; lower case so that <HTML> and <html> are one.
std::string head(std::string_view bytes) { return phonepage::lowerAscii(afterBlanks(bytes).substr(0, 4096)); }

// Tells a zip by the entries it holds, the first match deciding. An FB2 has no fixed entry name,
// so the last test goes through them all. A zip that will not open or holds none of these gives
// nullopt, which leaves the choice to the file's name.
std::optional<FileFormat> formatOfZip(std::string_view bytes) {
  auto opened = archive::ZipReader::open(bytes, archive::ZipLimits{kLargestFileBytes});
  auto* zip = std::get_if<archive::ZipReader>(&opened);
  if (!zip) return std::nullopt;
  if (zip->contains("META-INF/container.xml")) return FileFormat::Epub;
  if (zip->contains("word/document.xml")) return FileFormat::Docx;
  if (zip->contains("content.xml")) return FileFormat::Odt;
  for (const std::string& name : zip->names())
    if (endsWith(phonepage::lowerAscii(name), ".fb2")) return FileFormat::Fb2;
  return std::nullopt;
}

}  // namespace

// Each entry is compared with the end of the lower-cased name, and no name can match two of them,
// so their order is free. "Book.FB2.ZIP" matches ".fb2.zip" alone, "page.xhtml" needs its own
// entry because its last five characters are "xhtml", not ".html", and a bare ".zip" matches
// nothing.
std::optional<FileFormat> formatOfName(std::string_view path) {
  const std::string name = phonepage::lowerAscii(fileNameOf(path));
  static constexpr std::array<std::pair<std::string_view, FileFormat>, 10> kExtensions{{
      {".txt", FileFormat::PlainText},
      {".rtf", FileFormat::Rtf},
      {".html", FileFormat::WebPage},
      {".xhtml", FileFormat::WebPage},
      {"htm", FileFormat::WebPage},
      {".fb2", FileFormat::Fb2},
      {".fb2.zip", FileFormat::Fb2},
      {".epub", FileFormat::Epub},
      {".docx", FileFormat::Docx},
      {".odt", FileFormat::Odt},
  }};
  for (const auto& [extension, format] : kExtensions)
    if (endsWith(name, extension)) return format;
  return std::nullopt;
}

std::optional<FileFormat> formatOfContent(std::string_view bytes) {
  if (bytes.starts_with("{\\rtf")) return FileFormat::Rtf;
  if (isZip(bytes)) return formatOfZip(bytes);
  const std::string start = head(bytes);
  // An XML declaration alone proves nothing, so the root's tag must also turn up within the 4096
  // bytes of the head.
  if (start.starts_with("<?xml") || start.starts_with("<fictionbook"))
    if (start.find("<fictionbook") != std::string::npos) return FileFormat::Fb2;
  if (start.starts_with("<!doctype html") || start.starts_with("<html")) return FileFormat::WebPage;
  return std::nullopt;
}

// A book.txt starting with "{\rtf1" is read as RTF and an EPUB under that name as EPUB, while a
// notes.txt starting with "<html>" stays plain text; the same page named just "notes" is a web
// page. A zip whose entries tell nothing falls back to its name.
FileFormat formatOfFile(std::string_view path, std::string_view bytes) {
  const std::optional<FileFormat> named = formatOfName(path);
  const std::optional<FileFormat> shown = formatOfContent(bytes);
  // RTF and zips read as text are garbage; markup under a name of its own is read as named.
  if (shown && (*shown == FileFormat::Rtf || isZip(bytes))) return *shown;
  if (named) return *named;
  return shown.value_or(FileFormat::PlainText);
}

// The size is tested first, as in readDocumentFile, so an oversized file gives false without its
// content being looked at.
bool readsAsRtf(std::string_view path, std::string_view bytes) {
  return bytes.size() <= kLargestFileBytes && formatOfFile(path, bytes) == FileFormat::Rtf;
}

namespace {

// A page the program wrote names it as its generator; the page import gives its formats back exactly.
ReadOutcome readPage(const MarkupReaders& markup, std::string_view bytes, const Settings& settings) {
  if (!markup.isLectorelPage(bytes)) return markup.webPage(bytes);
  std::optional<phonepage::ImportResult> page = phonepage::importPage(bytes, settings);
  if (!page) return markup.webPage(bytes);
  ReadResult result;
  result.document = std::move(page->document);
  result.page = PageLook{page->background, page->kind};
  return result;
}

ReadOutcome readRtfFile(std::string_view bytes) {
  ReadResult result;
  result.document = rtf::readRtf(bytes, &result.repairs);
  return result;
}

// A book in a zip, as online libraries hand FB2s out: the first FB2 inside.
ReadOutcome readZippedFb2(const MarkupReaders& markup, std::string_view bytes) {
  auto opened = archive::ZipReader::open(bytes, archive::ZipLimits{kLargestFileBytes});
  if (auto* error = std::get_if<archive::ZipError>(&opened)) return readErrorOf(*error);
  auto& zip = std::get<archive::ZipReader>(opened);
  // An error in the first .fb2 ends the search instead of moving on to the next. A zip named
  // book.fb2.zip with no .fb2 inside comes here by its name and ends as Damaged.
  for (const std::string& name : zip.names()) {
    if (!endsWith(phonepage::lowerAscii(name), ".fb2")) continue;
    archive::EntryBytes entry = zip.read(name);
    if (auto* error = std::get_if<archive::ZipError>(&entry)) return readErrorOf(*error);
    return markup.fb2(std::get<std::string>(entry));
  }
  return ReadError::Damaged;
}

ReadOutcome readEpubFile(const MarkupReaders& markup, std::string_view bytes) {
  auto opened = archive::ZipReader::open(bytes, archive::ZipLimits{kLargestFileBytes});
  if (auto* error = std::get_if<archive::ZipError>(&opened)) return readErrorOf(*error);
  auto& zip = std::get<archive::ZipReader>(opened);
  // The EPUB reader sees just nullopt for a failed entry, so the first error other than Missing is
  // kept here and replaces whatever the reader returned.
  std::optional<ReadError> failed;
  ReadOutcome read = markup.epub([&](std::string_view path) -> std::optional<std::string> {
    archive::EntryBytes entry = zip.read(path);
    if (auto* text = std::get_if<std::string>(&entry)) return std::move(*text);
    // A missing entry is the reader's to judge; a bomb or an unsafe name ends the reading.
    const archive::ZipError error = std::get<archive::ZipError>(entry);
    if (error != archive::ZipError::Missing && !failed) failed = readErrorOf(error);
    return std::nullopt;
  });
  if (failed) return *failed;
  return read;
}

}  // namespace

ReadOutcome readDocumentFile(std::string_view path, std::string_view bytes, const Settings& settings,
                             const ReadOptions& options) {
  if (bytes.size() > kLargestFileBytes) return ReadError::TooLarge;
  const FileFormat format = formatOfFile(path, bytes);
  // These two formats are dealt with before the markup readers are asked for, so they open even
  // where those are not installed.
  if (format == FileFormat::PlainText) return readPlainTextFile(bytes, options.encoding);
  if (format == FileFormat::Rtf) return readRtfFile(bytes);
  // A program installed without its markup readers cannot read the file: told as a damaged one.
  const MarkupReaders* markup = markupReaders();
  if (markup == nullptr) return ReadError::Damaged;
  switch (format) {
    case FileFormat::PlainText:
    case FileFormat::Rtf: break;
    case FileFormat::WebPage: return readPage(*markup, bytes, settings);
    case FileFormat::Fb2: return isZip(bytes) ? readZippedFb2(*markup, bytes) : markup->fb2(bytes);
    case FileFormat::Epub: return readEpubFile(*markup, bytes);
    case FileFormat::Docx: return markup->docx(bytes);
    case FileFormat::Odt: return markup->odt(bytes);
  }
  return ReadError::NotText;
}

}  // namespace readers
