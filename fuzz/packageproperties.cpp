// The properties of the readers of zipped documents and of the archive room under them.
#include "docxreader.h"
#include "entryname.h"
#include "fuzzproperties.h"
#include "odtreader.h"
#include "zipreader.h"
#include "zipwriter.h"

#include <algorithm>

namespace fuzzcheck {
namespace {

// Small, so that the fuzzer meets the limit often and spends its time on the structure.
constexpr archive::ZipLimits kLimits{1 << 20, 64};

// An archive that does not open gives an empty list, so a caller expecting at least one name sees
// a mismatch and not an error.
std::vector<std::string> rereadNames(const std::string& zip) {
  std::vector<std::string> names;
  auto opened = archive::ZipReader::open(zip);
  if (auto* reader = std::get_if<archive::ZipReader>(&opened)) names = reader->names();
  return names;
}

// A package whose one part is the bytes, beside the parts a reader looks for first.
std::string packageWith(std::string_view part, std::string_view bytes, std::string_view firstName,
                        std::string_view firstBytes) {
  // A failed write becomes an empty string, which the reader under test then gets like any other
  // input.
  return archive::writeZip({{firstName, firstBytes, true}, {part, bytes, false}}, archive::ZipDay{2024, 5, 6})
      .value_or("");
}

// A refusal passes, since arbitrary bytes need not form a document; the rules below bind what was
// read.
Verdict checkRead(const readers::ReadOutcome& read) {
  const auto* result = std::get_if<readers::ReadResult>(&read);
  if (!result) return std::nullopt;
  if (Verdict v = checkDocument(result->document)) return v;
  // Each notice is counted over the whole list: for A, B, A the count for the first A is 2, which
  // fails.
  for (std::size_t i = 0; i < result->notices.size(); ++i)
    if (std::count(result->notices.begin(), result->notices.end(), result->notices[i]) != 1)
      return "a notice told twice";
  if (!isValidUtf8(result->book.title) || !isValidUtf8(result->book.author))
    return "the book's title or author is not valid UTF-8";
  if (result->encoding) return "a zipped document with a plain text's encoding";
  return std::nullopt;
}

}  // namespace

// Reads every listed entry under the small limits, then zips what could be read and expects the
// same names and bytes back. An archive that does not open passes.
Verdict checkArchive(std::string_view bytes) {
  auto opened = archive::ZipReader::open(bytes, kLimits);
  auto* reader = std::get_if<archive::ZipReader>(&opened);
  if (!reader) return std::nullopt;
  const std::vector<std::string> names = reader->names();
  if (names.size() > kLimits.maxEntries) return "more entries listed than the limit allows";
  std::vector<std::pair<std::string, std::string>> kept;
  for (const std::string& name : names) {
    archive::EntryBytes read = reader->read(name);
    // Checked after each read, so the very entry that takes the running total past the limit is
    // caught, even if its own read failed.
    if (reader->unpacked() > kLimits.maxUnpacked) return "unpacked past the limit";
    // A name outside isSafeEntryName must fail, and with Unsafe; an entry with an acceptable name
    // may fail for any reason and is merely left out of the second half.
    if (auto* entry = std::get_if<std::string>(&read)) {
      if (!archive::isSafeEntryName(name)) return "an entry climbing out was read: " + name;
      // An archive may list a name twice. The first bytes read are kept, so a, b, a is zipped
      // again as a, b.
      if (std::none_of(kept.begin(), kept.end(), [&](const auto& k) { return k.first == name; }))
        kept.emplace_back(name, std::move(*entry));
    } else if (!archive::isSafeEntryName(name) &&
               std::get<archive::ZipError>(read) != archive::ZipError::Unsafe) {
      return "an entry climbing out was not refused as unsafe: " + name;
    }
  }
  // minizip opens no archive without entries, so there is nothing to read back.
  if (kept.empty()) return std::nullopt;
  std::vector<archive::ZipMember> members;
  for (const auto& [name, entry] : kept) members.push_back({name, entry, false});
  const auto zipped = archive::writeZip(members, archive::ZipDay{2024, 5, 6});
  if (!zipped) return std::nullopt;  // names the writer refuses, such as one with a NUL
  // Built in the order of the members, so the comparison demands the same order as well as the
  // same names.
  std::vector<std::string> expected;
  for (const auto& member : members) expected.emplace_back(member.path);
  if (rereadNames(*zipped) != expected) return "the entries zipped again do not list the same";
  auto again = archive::ZipReader::open(*zipped);
  auto* rereader = std::get_if<archive::ZipReader>(&again);
  if (!rereader) return "the entries zipped again give no archive";
  for (const auto& [name, entry] : kept) {
    const archive::EntryBytes read = rereader->read(name);
    if (!std::holds_alternative<std::string>(read) || std::get<std::string>(read) != entry)
      return "an entry zipped again does not read back the same: " + name;
  }
  return std::nullopt;
}

// Bytes beginning with PK go to the reader as a whole package. Others are wrapped as the main
// part, so the fuzzer reaches the XML without having to forge a zip around it.
Verdict checkDocx(std::string_view bytes) {
  if (bytes.starts_with("PK")) return checkRead(readers::readDocx(bytes));
  return checkRead(
      readers::readDocx(packageWith("word/document.xml", bytes, "[Content_Types].xml", "<Types/>")));
}

// The same two routes as checkDocx, with content.xml as the fuzzed part and a fixed mimetype entry
// before it.
Verdict checkOdt(std::string_view bytes) {
  if (bytes.starts_with("PK")) return checkRead(readers::readOdt(bytes));
  return checkRead(readers::readOdt(
      packageWith("content.xml", bytes, "mimetype", "application/vnd.oasis.opendocument.text")));
}

}  // namespace fuzzcheck
