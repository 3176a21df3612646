/*
 * Checks readers::readEpub, which never sees a zip here: it asks a callback for entries by path,
 * and the tests answer from a map. The map comes from an unzipped fixture or from the unpacked
 * golden book, and a test can erase or replace entries before reading to make a broken package.
 * The results are compared with golden RTF, with searched text or with the expected error. The
 * last test closes the circle by writing the document out as a book again.
 */
#include "epubreader.h"

#include "bookfile.h"
#include "epubentries.h"
#include "epubpaths.h"
#include "rtfwriter.h"
#include "settings.h"
#include "readoutcome.h"
#include "testdata.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using lectorel::testing::matchesGolden;
using lectorel::testing::resultOf;
using lectorel::testing::has;
using lectorel::testing::textOf;
using lectorel::testing::readBytes;
using lectorel::testing::testData;
using lectorel::testing::testDataPath;
using readers::Notice;

using Entries = std::map<std::string, std::string, std::less<>>;

// Bytes that are not a readable zip give an empty map, so the failure shows up later, when
// readEpub finds nothing. If a name occurs twice, the later entry wins.
Entries unzipped(const std::string& zipBytes) {
  Entries entries;
  for (const lectorel::testing::ZipEntry& entry :
       lectorel::testing::zipEntries(zipBytes).value_or(std::vector<lectorel::testing::ZipEntry>{}))
    entries[entry.name] = entry.bytes;
  return entries;
}

readers::ReadOutcome readEntries(const Entries& entries) {
  // The map is captured by reference, which holds because the outcome is returned only after
  // reading is done. An entry that is not there is answered with nullopt, not with empty bytes.
  return readers::readEpub([&entries](std::string_view path) -> std::optional<std::string> {
    // The transparent std::less<> of Entries lets find take the string_view without building a
    // string.
    const auto found = entries.find(path);
    if (found == entries.end()) return std::nullopt;
    return found->second;
  });
}

readers::ReadResult readOk(const Entries& entries) { return resultOf(readEntries(entries)); }

// The book Lectorel wrote, from the folder its golden is unpacked in.
Entries ownBook() {
  Entries entries;
  for (const char* path :
       {"mimetype", "META-INF/container.xml", "EPUB/package.opf", "EPUB/nav.xhtml", "EPUB/toc.ncx",
        "EPUB/style.css", "EPUB/chapter-001.xhtml", "EPUB/chapter-002.xhtml"})
    entries[path] = testData(std::string("book/story.epub.d/") + path);
  return entries;
}

TEST(EpubReader, EachBookGivesItsGoldenDocument) {
  struct Case {
    const char* name;
    readers::BookInfo book;
  };
  const Case cases[] = {
      {"epub2.epub", {"Повести Белкина", "Александр Пушкин"}},
      {"epub3.epub", {"Тёмные аллеи", "Иван Бунин"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = std::string("readers/") + c.name;
    const readers::ReadResult result = readOk(unzipped(testData(path)));
    EXPECT_EQ(result.book, c.book);
    EXPECT_TRUE(matchesGolden(rtf::writeRtf(result.document), path + ".rtf"));
  }
}

TEST(EpubReader, TheSpineDecidesWhatAndInWhichOrder) {
  const readers::ReadResult result = readOk(unzipped(testData("readers/epub2.epub")));
  const std::u16string text = textOf(result.document);
  // This text lies in the package but not in its spine, so it must not reach the document.
  EXPECT_EQ(text.find(u"Не в спине"), std::u16string::npos);
  EXPECT_LT(text.find(u"Повести Белкина"), text.find(u"Выстрел"));
  EXPECT_LT(text.find(u"Выстрел"), text.find(u"Метель"));
  EXPECT_NE(text.find(u"Жизнь армейского офицера известна."), std::u16string::npos);
  EXPECT_EQ(result.notices, std::vector<Notice>{Notice::PicturesLeftOut});
  // HTML's entities in XHTML with no DTD for them still read, as mended markup.
  EXPECT_EQ(readOk(unzipped(testData("readers/epub3.epub"))).notices,
            std::vector<Notice>{Notice::MarkupMended});
}

TEST(EpubReader, MissingPartsAreDamagedAndPathsOutsideUnsafe) {
  EXPECT_EQ(std::get<readers::ReadError>(readEntries(unzipped(testData("readers/unsafe.epub")))),
            readers::ReadError::Unsafe);
  Entries book = ownBook();
  // With no entries at all there is not even a container.xml to start from.
  EXPECT_EQ(std::get<readers::ReadError>(readEntries({})), readers::ReadError::Damaged);
  Entries noPackage = book;
  noPackage.erase("EPUB/package.opf");
  EXPECT_EQ(std::get<readers::ReadError>(readEntries(noPackage)), readers::ReadError::Damaged);
  Entries noChapters = book;
  // Both chapters go while the package still lists them: a book with no chapter left to read is an
  // error, not an empty document.
  noChapters.erase("EPUB/chapter-001.xhtml");
  noChapters.erase("EPUB/chapter-002.xhtml");
  EXPECT_EQ(std::get<readers::ReadError>(readEntries(noChapters)), readers::ReadError::Damaged);
  Entries outside = book;
  // The path climbs above the root of the container, so the answer is Unsafe, although a
  // package.opf missing inside would be Damaged.
  outside["META-INF/container.xml"] =
      "<container><rootfiles><rootfile full-path=\"../package.opf\"/></rootfiles></container>";
  EXPECT_EQ(std::get<readers::ReadError>(readEntries(outside)), readers::ReadError::Unsafe);
}

TEST(EpubReader, PathsAreResolvedInsideTheContainer) {
  struct Case {
    const char* folder;
    const char* href;
    std::optional<std::string> path;
  };
  const Case cases[] = {
      {"OEBPS/", "Text/ch%201.xhtml#p2", "OEBPS/Text/ch 1.xhtml"},
      {"OEBPS/Text/", "../Images/./a.jpg", "OEBPS/Images/a.jpg"},
      {"", "EPUB/package.opf", "EPUB/package.opf"},
      {"OEBPS/", "100%.xhtml", "OEBPS/100%.xhtml"},
      {"OEBPS/", "../../etc/passwd", std::nullopt},
      {"OEBPS/", "%2e%2e/%2e%2e/x", std::nullopt},
      {"OEBPS/", "/etc/passwd", std::nullopt},
      {"OEBPS/", "file:///etc/passwd", std::nullopt},
      {"OEBPS/", "#only-a-fragment", ""},
  };
  // An href has its fragment cut and its escapes decoded, then is resolved from the folder:
  // "Text/ch%201.xhtml#p2" in "OEBPS/" gives "OEBPS/Text/ch 1.xhtml". The "%" in "100%.xhtml"
  // starts no escape and stays. "%2e%2e/%2e%2e/x" is two steps up from a folder one level deep, so
  // it gives nullopt, while a bare fragment gives an empty path.
  for (const Case& c : cases) EXPECT_EQ(readers::entryPath(c.folder, c.href), c.path) << c.href;
}

// Lectorel's own book opens into the document that writes it again, entry for entry.
TEST(EpubReader, OwnBookSavedAgainGivesTheSameBytes) {
  const Entries original = ownBook();
  const readers::ReadResult result = readOk(original);
  EXPECT_TRUE(result.notices.empty());
  EXPECT_EQ(result.book, (readers::BookInfo{"story", "Анна Петрова"}));
  const book::BookDetails details{result.book.title, result.book.author, "", ""};
  const std::optional<std::string> again = book::bookBytes(result.document, details, "story.epub",
                                                           book::BookFormat::Epub, Settings{}, {2024, 5, 6});
  ASSERT_TRUE(again);
  // Compares the entries by name and content, not the zip files, so the order of entries and their
  // compression play no part.
  EXPECT_EQ(unzipped(*again), original);
  EXPECT_TRUE(matchesGolden(rtf::writeRtf(result.document), "readers/own-book.epub.rtf"));
}

}  // namespace
