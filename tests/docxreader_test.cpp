/*
 * Runs readers::readDocx over fixture packages and checks what comes out. The outcome is a
 * variant: a ReadResult with document, notices, book and encoding, or a ReadError, so a test
 * settles which one it holds before reading it. The full story is compared with a golden RTF,
 * while the other tests search the flattened text for single features or compare notices and
 * errors.
 */
#include <gtest/gtest.h>

#include "docxreader.h"
#include "rtfwriter.h"
#include "readoutcome.h"
#include "testdata.h"

namespace {

using lectorel::testing::matchesGolden;
using lectorel::testing::textOf;
using lectorel::testing::testData;
using readers::Notice;
using readers::ReadError;

readers::ReadOutcome readFixture(const std::string& name) {
  return readers::readDocx(testData("readers/" + name));
}

// The result of a fixture that must read; an empty one, with a failure, when it does not.
readers::ReadResult resultOf(const std::string& name) {
  return lectorel::testing::resultOf(readFixture(name), name);
}

// Headings, bold and underline by style and directly, sizes, tabs, breaks, a list, a footnote,
// a link, tracked changes, a table, a picture and "<&>", ё and an emoji.
TEST(DocxReader, TheStoryGivesTheGoldenRtf) {
  const readers::ReadOutcome read = readFixture("story.docx");
  ASSERT_TRUE(std::holds_alternative<readers::ReadResult>(read));
  EXPECT_TRUE(
      matchesGolden(rtf::writeRtf(std::get<readers::ReadResult>(read).document), "readers/story.docx.rtf"));
}

TEST(DocxReader, TheStoryTellsWhatItLeftOutAndNamesItsBook) {
  const readers::ReadResult result = resultOf("story.docx");
  // Vectors compare element by element, so the order of the notices is checked along with their
  // presence.
  EXPECT_EQ(result.notices,
            (std::vector<Notice>{Notice::NotesAtEnd, Notice::TablesAsText, Notice::PicturesLeftOut}));
  EXPECT_EQ(result.book, (readers::BookInfo{"Повесть о тексте", "Анна Петрова"}));
  EXPECT_FALSE(result.encoding);
}

TEST(DocxReader, HeadingsAreLargeAndTheBodyMedium) {
  const readers::ReadResult result = resultOf("story.docx");
  const auto& paragraphs = result.document.paragraphs;
  // A fatal check: the indexing below would run past the end of a shorter document.
  ASSERT_GT(paragraphs.size(), 3u);
  for (std::size_t i : {0, 1}) {
    ASSERT_FALSE(paragraphs[i].runs.empty());
    // Sizes are in half-points: 24 is 12 pt for the two headings, 18 is 9 pt for the body.
    EXPECT_EQ(paragraphs[i].runs.front().format.halfPoints, 24) << i;
  }
  EXPECT_EQ(paragraphs[2].runs.front().format.halfPoints, 18);
  EXPECT_FALSE(paragraphs[2].runs.front().format.bold);
  const std::u16string text = textOf(result.document);
  EXPECT_NE(text.find(u"после табуляции"), std::u16string::npos);
  // A line break and a page break both come out as U+2028 inside the paragraph, so neither starts
  // a new one.
  EXPECT_NE(text.find(u"\tпосле табуляции\u2028после разрыва строки\u2028после разрыва страницы."),
            std::u16string::npos);
  // Of the tracked changes, the deleted text is dropped; the inserted text stays, as the next
  // check shows.
  EXPECT_EQ(text.find(u"удалённое"), std::u16string::npos);
  EXPECT_NE(text.find(u"Здесь сноска[1], и ссылка со вставкой."), std::u16string::npos);
  // The newlines on both sides show that the note is a paragraph of its own, numbered like its
  // reference in the text.
  EXPECT_NE(text.find(u"\n[1] Текст сноски.\n"), std::u16string::npos);
}

TEST(DocxReader, PackagesThatGiveNoDocumentSayWhy) {
  const struct {
    std::string file;
    ReadError error;
  } cases[] = {
      {"not-a-docx.docx", ReadError::Damaged}, {"no-document.docx", ReadError::Damaged},
      {"bomb.docx", ReadError::TooLarge},      {"climbing-main.docx", ReadError::Unsafe},
      {"entity.docx", ReadError::Unsafe},      {"story.odt", ReadError::Damaged},
  };
  for (const auto& c : cases) {
    const readers::ReadOutcome read = readFixture(c.file);
    // Stops here when a document was read after all, since std::get on the wrong alternative
    // throws.
    ASSERT_TRUE(std::holds_alternative<ReadError>(read)) << c.file;
    EXPECT_EQ(std::get<ReadError>(read), c.error) << c.file;
  }
  // Empty input is no package at all and gives the same error as a damaged one.
  EXPECT_EQ(std::get<ReadError>(readers::readDocx("")), ReadError::Damaged);
}

TEST(DocxReader, AnEntryClimbingOutThatNothingNamesIsNeverRead) {
  const readers::ReadOutcome read = readFixture("climbing-entry.docx");
  ASSERT_TRUE(std::holds_alternative<readers::ReadResult>(read));
  // The extra entry must leave no trace: the text equals that of the plain story.
  EXPECT_EQ(textOf(std::get<readers::ReadResult>(read).document), textOf(resultOf("story.docx").document));
}

TEST(DocxReader, BrokenMarkupIsReadAsFarAsItGoesAndSaysSo) {
  const readers::ReadOutcome read = readFixture("broken-markup.docx");
  ASSERT_TRUE(std::holds_alternative<readers::ReadResult>(read));
  const auto& result = std::get<readers::ReadResult>(read);
  // The closing newline shows that the paragraph before the break in the markup came through
  // whole.
  EXPECT_NE(textOf(result.document).find(u"Целый абзац.\n"), std::u16string::npos);
  EXPECT_EQ(result.notices, std::vector<Notice>{Notice::MarkupMended});
}

// libxml2 stops at a depth of 256 elements without XML_PARSE_HUGE: what lies deeper is lost,
// and the document says its markup was mended.
TEST(DocxReader, ADeeplyNestedDocumentIsCutAtTheParsersDepthLimit) {
  const readers::ReadResult result = resultOf("deep.docx");
  EXPECT_EQ(textOf(result.document).find(u"глубоко"), std::u16string::npos);
  EXPECT_EQ(result.notices, std::vector<Notice>{Notice::MarkupMended});
}

}  // namespace
