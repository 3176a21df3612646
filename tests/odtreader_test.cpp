#include <gtest/gtest.h>

#include "odtreader.h"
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
  return readers::readOdt(testData("readers/" + name));
}

// The result of a fixture that must read; an empty one, with a failure, when it does not.
readers::ReadResult resultOf(const std::string& name) {
  return lectorel::testing::resultOf(readFixture(name), name);
}

// Headings by element and by style, bold and underline from common and automatic styles, sizes
// in points and in percent, spaces, tabs, line breaks, a list, a note, a link, a table, a
// picture in a frame and "<&>", ё and an emoji.
TEST(OdtReader, TheStoryGivesTheGoldenRtf) {
  EXPECT_TRUE(matchesGolden(rtf::writeRtf(resultOf("story.odt").document), "readers/story.odt.rtf"));
}

TEST(OdtReader, TheStoryTellsWhatItLeftOutAndNamesItsBook) {
  const readers::ReadResult result = resultOf("story.odt");
  EXPECT_EQ(result.notices,
            (std::vector<Notice>{Notice::NotesAtEnd, Notice::TablesAsText, Notice::PicturesLeftOut}));
  EXPECT_EQ(result.book, (readers::BookInfo{"Повесть о тексте", "Анна Петрова"}));
}

TEST(OdtReader, WhiteSpaceIsTheDocumentsAndHeadingsAreLarge) {
  const readers::ReadResult result = resultOf("story.odt");
  const std::u16string text = textOf(result.document);
  EXPECT_NE(
      text.find(u"текстом;\tпосле табуляции\u2028после разрыва, два  пробела, пять     пробелов, а перевод "
                u"строки в разметке — один.\n"),
      std::u16string::npos);
  EXPECT_NE(text.find(u"Здесь сноска[1], и ссылка.\n"), std::u16string::npos);
  EXPECT_NE(text.find(u"\n[1] Текст сноски.\n"), std::u16string::npos);
  const auto& paragraphs = result.document.paragraphs;
  ASSERT_GT(paragraphs.size(), 3u);
  EXPECT_EQ(paragraphs[0].runs.front().format.halfPoints, 24);
  EXPECT_EQ(paragraphs[1].runs.front().format.halfPoints, 24);
  EXPECT_TRUE(paragraphs[1].runs.front().format.bold);
  EXPECT_EQ(paragraphs[2].runs.front().format.halfPoints, 18);
}

TEST(OdtReader, PackagesThatGiveNoDocumentSayWhy) {
  const struct {
    std::string file;
    ReadError error;
  } cases[] = {
      {"not-a-docx.docx", ReadError::Damaged},    {"story.docx", ReadError::Damaged},
      {"no-content.odt", ReadError::Damaged},     {"bomb.odt", ReadError::TooLarge},
      {"external-entity.odt", ReadError::Unsafe},
  };
  for (const auto& c : cases) {
    const readers::ReadOutcome read = readFixture(c.file);
    ASSERT_TRUE(std::holds_alternative<ReadError>(read)) << c.file;
    EXPECT_EQ(std::get<ReadError>(read), c.error) << c.file;
  }
}

TEST(OdtReader, AnEntryClimbingOutIsNeverReadInPlaceOfTheContent) {
  EXPECT_EQ(textOf(resultOf("climbing-entry.odt").document), textOf(resultOf("story.odt").document));
}

TEST(OdtReader, BrokenMarkupIsReadAsFarAsItGoesAndSaysSo) {
  const readers::ReadResult result = resultOf("broken-markup.odt");
  EXPECT_NE(textOf(result.document).find(u"Целый абзац.\n"), std::u16string::npos);
  EXPECT_EQ(result.notices, std::vector<Notice>{Notice::MarkupMended});
}

// libxml2 stops at a depth of 256 elements without XML_PARSE_HUGE: what lies deeper is lost,
// and the document says its markup was mended.
TEST(OdtReader, ADeeplyNestedDocumentIsCutAtTheParsersDepthLimit) {
  const readers::ReadResult result = resultOf("deep.odt");
  EXPECT_EQ(textOf(result.document).find(u"глубоко"), std::u16string::npos);
  EXPECT_EQ(result.notices, std::vector<Notice>{Notice::MarkupMended});
}

}  // namespace
