/*
 * Turns RTF documents into FB2 and EPUB bytes through one helper and compares them with golden
 * files, or looks for exact fragments. The EPUB is also unpacked, so that the names, order,
 * compression and sizes of its entries are checked along with their contents. Output has to be
 * reproducible for this to work, which is why the helper passes a fixed date.
 */
#include <gtest/gtest.h>

#include "bookfile.h"
#include "epubentries.h"
#include "epubwriter.h"
#include "fb2writer.h"
#include "rtfreader.h"
#include "testdata.h"

namespace {

using lectorel::testing::matchesGolden;
using lectorel::testing::testData;

const book::BookDetails kDetails{{}, "Анна Петрова", {}, {}};
// A fixed day keeps today's date out of the output; the golden files depend on it.
const book::BookDate kDay{2024, 5, 6};

// Two headings, an empty line, bold, underline, a small word, "<&>", a tab, ё and an emoji.
rtf::Document story() { return rtf::readRtf(testData("book/story.rtf")); }

// A failed conversion becomes the text "<failed>", which then shows up as an ordinary mismatch in
// the calling test.
std::string bookOf(const rtf::Document& document, book::BookFormat format) {
  return book::bookBytes(document, kDetails, "/texts/story.rtf", format, Settings{}, kDay)
      .value_or("<failed>");
}

TEST(BookWriters, Fb2OfTheStoryIsTheGolden) {
  EXPECT_TRUE(matchesGolden(bookOf(story(), book::BookFormat::Fb2), "book/story.fb2"));
}

TEST(BookWriters, EpubOfTheStoryHoldsTheGoldenFilesInOrder) {
  const auto entries = lectorel::testing::zipEntries(bookOf(story(), book::BookFormat::Epub));
  ASSERT_TRUE(entries);
  std::string listing;
  for (const auto& entry : *entries) {
    listing +=
        entry.name + (entry.stored ? " stored " : " deflated ") + std::to_string(entry.bytes.size()) + '\n';
    EXPECT_TRUE(matchesGolden(entry.bytes, "book/story.epub.d/" + entry.name));
  }
  // The listing catches what the comparisons by name cannot: a missing entry, a changed order or
  // another compression method.
  EXPECT_TRUE(matchesGolden(listing, "book/story.epub.list"));
}

TEST(BookWriters, MimetypeIsTheFirstEntryStoredWithoutExtraFields) {
  const std::string epub = bookOf(story(), book::BookFormat::Epub);
  // The local header of the first entry: method at 8, name length at 26, extra length at 28.
  ASSERT_GT(epub.size(), 58u);
  EXPECT_EQ(epub.substr(0, 4), "PK\x03\x04");
  EXPECT_EQ(epub[8], 0);
  EXPECT_EQ(epub[9], 0);
  EXPECT_EQ(epub[26], 8);
  EXPECT_EQ(epub[28], 0);
  EXPECT_EQ(epub[29], 0);
  // The fixed header takes 30 bytes, the name 8 and the content 20, so name and content fill bytes
  // 30 to 57.
  EXPECT_EQ(epub.substr(30, 28), "mimetypeapplication/epub+zip");
}

TEST(BookWriters, TheSameDocumentGivesTheSameBytes) {
  for (const auto format : {book::BookFormat::Fb2, book::BookFormat::Epub}) {
    EXPECT_EQ(bookOf(story(), format), bookOf(story(), format));
  }
}

TEST(BookWriters, AnEmptyDocumentGivesABookWithOneEmptyLine) {
  const rtf::Document empty{{rtf::Paragraph{}}};
  const std::string fb2 = bookOf(empty, book::BookFormat::Fb2);
  EXPECT_NE(fb2.find("<body>\n<section>\n<empty-line/>\n</section>\n</body>"), std::string::npos) << fb2;
  // Neither the empty document nor the details contain "story"; the title comes from the source
  // path.
  EXPECT_NE(fb2.find("<book-title>story</book-title>"), std::string::npos);
  const auto entries = lectorel::testing::zipEntries(bookOf(empty, book::BookFormat::Epub));
  ASSERT_TRUE(entries);
  // Must stop the test on a mismatch, because back() below needs a non-empty list.
  ASSERT_EQ(entries->size(), 7u);
  EXPECT_NE(entries->back().bytes.find("<body>\n<p><br/></p>\n</body>"), std::string::npos);
}

TEST(BookWriters, SourceDateEpochDatesTheBook) {
  ::setenv("SOURCE_DATE_EPOCH", "1709251200", 1);
  // 1709251200 is midnight UTC on 1 March 2024, 60 days after New Year because that February has
  // 29 days.
  EXPECT_EQ(book::bookDate(), (book::BookDate{2024, 3, 1}));
  ::unsetenv("SOURCE_DATE_EPOCH");
}

}  // namespace
