#include "fb2reader.h"

#include "bookchapters.h"
#include "bookfile.h"
#include "rtfwriter.h"
#include "settings.h"
#include "readoutcome.h"
#include "testdata.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using lectorel::testing::matchesGolden;
using lectorel::testing::resultOf;
using lectorel::testing::has;
using lectorel::testing::textOf;
using lectorel::testing::testData;
using readers::Notice;

readers::ReadResult readOk(const std::string& bytes) { return resultOf(readers::readFb2(bytes)); }

struct Fixture {
  const char* name;
  bool mended;
  const char16_t* kept;  // a text the document must hold
};

// Each book beside the RTF its document writes; broken ones still give their text and say so.
TEST(Fb2Reader, EachBookGivesItsGoldenDocument) {
  const Fixture fixtures[] = {
      {"story.fb2", false, u"Отступ   остаётся, а перенос"},
      {"story-cp1251.fb2", false, u"Краткость — сестра"},
      {"story-koi8r.fb2", false, u"Краткость - сестра"},
      {"story-utf16.fb2", false, u"Краткость — сестра"},
      {"broken-stray-pi.fb2", true, u"и дальше"},
      {"broken-unclosed.fb2", true, u"без конца"},
      {"broken-mismatched.fb2", true, u"накрест"},
      {"broken-entity.fb2", true, u"\u00A0и… &nosuch;"},
      {"broken-ampersand.fb2", true, u"Джульетта"},
      {"broken-character.fb2", true, u"всё"},
      {"broken-cut.fb2", true, u"Было"},
  };
  for (const Fixture& fixture : fixtures) {
    SCOPED_TRACE(fixture.name);
    const std::string name = std::string("readers/") + fixture.name;
    const readers::ReadResult result = readOk(testData(name));
    EXPECT_TRUE(matchesGolden(rtf::writeRtf(result.document), name + ".rtf"));
    EXPECT_EQ(has(result, Notice::MarkupMended), fixture.mended);
    EXPECT_NE(textOf(result.document).find(fixture.kept), std::u16string::npos);
  }
}

TEST(Fb2Reader, TitlesAreHeadingsOneChapterEachAndTheNotesComeLast) {
  const readers::ReadResult result = readOk(testData("readers/story.fb2"));
  EXPECT_EQ(result.book.title, "Рассказы о разном");
  EXPECT_EQ(result.book.author, "Антон Павлович Чехов");
  EXPECT_EQ(result.notices, (std::vector<Notice>{Notice::PicturesLeftOut, Notice::NotesAtEnd}));
  const std::vector<book::Chapter> chapters = book::splitChapters(result.document, Settings{});
  // The book's title, two sections and the notes; a note's own title is no chapter.
  ASSERT_EQ(chapters.size(), 4u);
  EXPECT_EQ(book::oneLineText(*chapters[0].heading), "Рассказы о разном");
  EXPECT_EQ(book::oneLineText(*chapters[1].heading), "Глава первая");
  EXPECT_EQ(book::oneLineText(*chapters[3].heading), "Примечания");
  const std::u16string text = textOf(result.document);
  EXPECT_LT(text.find(u"Конец"), text.find(u"Примечание."));
}

TEST(Fb2Reader, EveryEncodingGivesTheSameDocument) {
  const doc::Document utf8 = readOk(testData("readers/story.fb2")).document;
  EXPECT_EQ(readOk(testData("readers/story-cp1251.fb2")).document, utf8);
  EXPECT_EQ(readOk(testData("readers/story-utf16.fb2")).document, utf8);
}

TEST(Fb2Reader, EntitiesAreNeverExpandedNorFilesRead) {
  const readers::ReadResult laughs = readOk(testData("readers/billion-laughs.fb2"));
  EXPECT_EQ(textOf(laughs.document).find(u"lollol"), std::u16string::npos);
  EXPECT_TRUE(matchesGolden(rtf::writeRtf(laughs.document), "readers/billion-laughs.fb2.rtf"));

  const readers::ReadResult external = readOk(testData("readers/external-entity.fb2"));
  const std::u16string text = textOf(external.document);
  EXPECT_EQ(text.find(u"root:"), std::u16string::npos);
  EXPECT_NE(text.find(u"до &secret; после, внутри"), std::u16string::npos);
  EXPECT_TRUE(matchesGolden(rtf::writeRtf(external.document), "readers/external-entity.fb2.rtf"));
}

TEST(Fb2Reader, NothingReadableIsDamagedAndDeepNestingIsSafe) {
  for (const char* bytes : {"", "\x01\x02garbage", "<?xml?>"}) {
    EXPECT_EQ(std::get<readers::ReadError>(readers::readFb2(bytes)), readers::ReadError::Damaged);
  }
  std::string deep = "<FictionBook><body><section><p>";
  for (int i = 0; i < 100000; ++i) deep += "<strong>";
  deep += "глубоко";
  const readers::ReadResult result = readOk(deep);
  EXPECT_TRUE(has(result, Notice::MarkupMended));
}

std::string savedAsFb2(const readers::ReadResult& result) {
  const book::BookDetails details{result.book.title, result.book.author, "", ""};
  return book::bookBytes(result.document, details, "story.fb2", book::BookFormat::Fb2, Settings{},
                         {2024, 5, 6})
      .value_or("");
}

std::string withoutIdentifier(std::string fb2) {
  const std::size_t from = fb2.find("<id>");
  const std::size_t to = fb2.find("</id>");
  if (from != std::string::npos && to != std::string::npos) fb2.erase(from, to - from);
  return fb2;
}

// Lectorel's own book opens into a document that writes the same book again. The golden was
// written from a document with a word in the small size, which FictionBook does not show: the
// identifier, which follows how the text falls into looks, is the one line that differs at the
// first generation; from then on the bytes stay the same.
TEST(Fb2Reader, OwnBookSavedAgainGivesTheSameBytes) {
  const std::string original = testData("book/story.fb2");
  const readers::ReadResult result = readOk(original);
  EXPECT_TRUE(result.notices.empty());
  EXPECT_EQ(result.book, (readers::BookInfo{"story", "Анна Петрова"}));
  EXPECT_TRUE(matchesGolden(rtf::writeRtf(result.document), "readers/own-book.fb2.rtf"));
  const std::string again = savedAsFb2(result);
  EXPECT_EQ(withoutIdentifier(again), withoutIdentifier(original));
  EXPECT_EQ(savedAsFb2(readOk(again)), again);
}

}  // namespace
