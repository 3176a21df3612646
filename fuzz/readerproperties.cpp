/*
 * Runs arbitrary bytes through the FictionBook, web page and EPUB readers and returns a message
 * for the first broken rule, or nothing when the rules hold. Each reading goes through checkRead,
 * and a refusal of the original bytes is accepted. The FictionBook and EPUB checks then save the
 * result, open that and save it again, comparing the two saves and not the two documents. The web
 * page check has no save and reads the same bytes twice instead.
 */
#include "readerproperties.h"

#include "bookchapters.h"
#include "bookfile.h"
#include "bookmetadata.h"
#include "epubreader.h"
#include "epubwriter.h"
#include "fb2reader.h"
#include "settings.h"
#include "webpagereader.h"

#include <algorithm>
#include <set>
#include <vector>

namespace fuzzcheck {
namespace {

// Fixed, so that two saves of one book cannot differ by the day they were made.
const book::BookDate kDay{2024, 5, 6};

// What every document the markup readers build must look like: the three sizes of the page and
// no control character but the tab.
Verdict checkRead(const readers::ReadOutcome& outcome) {
  const auto* result = std::get_if<readers::ReadResult>(&outcome);
  if (result == nullptr) return std::nullopt;
  if (result->document.paragraphs.empty()) return "a document without paragraphs";
  // Half points: 8, 9 and 12 points.
  const std::set<int> sizes{16, 18, 24};
  const auto sane = [&sizes](const doc::CharFormat& f) {
    return sizes.count(f.halfPoints) == 1 && f.color == Rgb{};
  };
  for (const doc::Paragraph& p : result->document.paragraphs) {
    if (!sane(p.endFormat)) return "an end format the readers never give";
    for (const doc::Run& run : p.runs) {
      // Readers must drop a run left without characters, not store it.
      if (run.text.empty()) return "an empty run";
      if (!sane(run.format)) return "a format the readers never give";
      // Line ends count as control characters here: a U+000A inside a run fails, because a line
      // break has to be a new paragraph.
      for (char16_t ch : run.text)
        if (ch < 0x20 && ch != u'\t') return "a control character in the text: " + std::to_string(int(ch));
    }
  }
  // Sorted in a copy, as the outcome is const; sorting brings equal notices together, so B, A, B
  // becomes A, B, B and the neighbours show the repeat.
  std::vector<readers::Notice> notices = result->notices;
  std::sort(notices.begin(), notices.end());
  if (std::adjacent_find(notices.begin(), notices.end()) != notices.end()) return "a notice told twice";
  if (!isValidUtf8(result->book.title) || !isValidUtf8(result->book.author)) return "metadata not UTF-8";
  return std::nullopt;
}

// Only title and author are carried from one round to the next; the other two details stay empty
// in both saves.
book::BookDetails detailsOf(const readers::ReadResult& result) {
  return {result.book.title, result.book.author, "", ""};
}

// Cuts from the first <id> up to its closing tag, which stays: <id>abc</id> leaves </id>. Text
// without both tags in that order comes back unchanged.
std::string withoutIdentifier(std::string fb2) {
  const std::size_t from = fb2.find("<id>");
  const std::size_t to = fb2.find("</id>");
  if (from != std::string::npos && to != std::string::npos && from < to) fb2.erase(from, to - from);
  return fb2;
}

// Default settings, a constant file name and kDay leave the reading as the only input that varies
// between two calls.
std::vector<book::EpubFile> epubFilesOf(const readers::ReadResult& result) {
  const Settings settings;
  const std::vector<book::Chapter> chapters = book::splitChapters(result.document, settings);
  return book::epubFiles(chapters, book::resolveMetadata(detailsOf(result), chapters, "fuzz.epub", kDay));
}

// Serves the files to the reader straight from memory, with no zip in between; a path not in the
// list is answered with nullopt.
readers::ReadOutcome readFiles(const std::vector<book::EpubFile>& files) {
  return readers::readEpub([&files](std::string_view path) -> std::optional<std::string> {
    for (const book::EpubFile& file : files)
      if (file.path == path) return file.bytes;
    return std::nullopt;
  });
}

}  // namespace

// For a, NUL, xy, NUL, b the result is a with the bytes xy, and b empty. A later frame with the
// same name replaces the earlier one, and an entry's bytes can hold no NUL.
std::map<std::string, std::string, std::less<>> epubFrames(std::string_view bytes) {
  std::map<std::string, std::string, std::less<>> entries;
  while (!bytes.empty()) {
    const std::size_t nameEnd = std::min(bytes.find('\0'), bytes.size());
    const std::string name(bytes.substr(0, nameEnd));
    // Without a NUL the name runs to the end, and skipping one more would pass it; the min stops
    // there. The same holds for the data below.
    bytes.remove_prefix(std::min(nameEnd + 1, bytes.size()));
    const std::size_t dataEnd = std::min(bytes.find('\0'), bytes.size());
    entries[name] = std::string(bytes.substr(0, dataEnd));
    bytes.remove_prefix(std::min(dataEnd + 1, bytes.size()));
  }
  return entries;
}

Verdict checkFb2Reader(std::string_view bytes) {
  const readers::ReadOutcome outcome = readers::readFb2(bytes);
  // The first reading may carry notices, as arbitrary input can need mending; only the saved book
  // must open without them.
  if (Verdict v = checkRead(outcome)) return v;
  const auto* first = std::get_if<readers::ReadResult>(&outcome);
  if (first == nullptr) return std::nullopt;
  const auto book = book::bookBytes(first->document, detailsOf(*first), "fuzz.fb2", book::BookFormat::Fb2,
                                    Settings{}, kDay);
  if (!book || !isValidUtf8(*book)) return "the book saved is not UTF-8";
  const readers::ReadOutcome again = readers::readFb2(*book);
  if (Verdict v = checkRead(again)) return "opened again: " + *v;
  const auto* second = std::get_if<readers::ReadResult>(&again);
  if (second == nullptr) return "the book saved does not open";
  if (!second->notices.empty()) return "the book saved opens with a notice";
  const auto bookAgain = book::bookBytes(second->document, detailsOf(*second), "fuzz.fb2",
                                         book::BookFormat::Fb2, Settings{}, kDay);
  // The identifier follows looks FictionBook does not show (the small size): the rest is equal.
  if (!bookAgain || withoutIdentifier(*bookAgain) != withoutIdentifier(*book))
    return "the book opened and saved again differs";
  return std::nullopt;
}

Verdict checkWebPageReader(std::string_view bytes) {
  const readers::ReadOutcome outcome = readers::readWebPage(bytes);
  if (Verdict v = checkRead(outcome)) return v;
  const readers::ReadOutcome again = readers::readWebPage(bytes);
  const auto* first = std::get_if<readers::ReadResult>(&outcome);
  const auto* second = std::get_if<readers::ReadResult>(&again);
  // Being refused once and read once is a difference too; two refusals agree.
  if ((first == nullptr) != (second == nullptr)) return "the same page read twice differs";
  if (first != nullptr && (first->document != second->document || first->book != second->book))
    return "the same page read twice differs";
  (void)readers::isLectorelPage(bytes);
  return std::nullopt;
}

Verdict checkEpubReader(std::string_view bytes) {
  const std::map<std::string, std::string, std::less<>> entries = epubFrames(bytes);
  const readers::ReadOutcome outcome =
      readers::readEpub([&entries](std::string_view path) -> std::optional<std::string> {
        // The map's std::less<> lets a string_view be looked up without building a string.
        const auto found = entries.find(path);
        if (found == entries.end()) return std::nullopt;
        return found->second;
      });
  if (Verdict v = checkRead(outcome)) return v;
  const auto* first = std::get_if<readers::ReadResult>(&outcome);
  if (first == nullptr) return std::nullopt;
  const std::vector<book::EpubFile> files = epubFilesOf(*first);
  const readers::ReadOutcome again = readFiles(files);
  if (Verdict v = checkRead(again)) return "opened again: " + *v;
  const auto* second = std::get_if<readers::ReadResult>(&again);
  if (second == nullptr) return "the book saved does not open";
  if (!second->notices.empty()) return "the book saved opens with a notice";
  const std::vector<book::EpubFile> filesAgain = epubFilesOf(*second);
  // Equal counts are needed before the loop, which indexes both lists together and so also holds
  // the files to the same order.
  if (filesAgain.size() != files.size()) return "the book opened and saved again has other files";
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (files[i].path != filesAgain[i].path || files[i].bytes != filesAgain[i].bytes)
      return "the book opened and saved again differs in " + files[i].path;
  }
  return std::nullopt;
}

}  // namespace fuzzcheck
