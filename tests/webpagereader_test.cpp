/*
 * Checks the way from a page's bytes to a document: which text is kept, how breaks, tables and
 * spaces come out, and how the encoding is found. Whole pages are compared with golden RTF, single
 * points by searching the document's text. isLectorelPage, which tells the program's own pages
 * from others, is tested apart.
 */
#include "webpagereader.h"

#include "rtfwriter.h"
#include "readoutcome.h"
#include "testdata.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using lectorel::testing::matchesGolden;
using lectorel::testing::resultOf;
using lectorel::testing::has;
using lectorel::testing::textOf;
using lectorel::testing::testData;
using readers::Notice;

// For pages that must be readable; the last test calls readWebPage itself because there the kind
// of outcome is the question.
readers::ReadResult readOk(std::string_view bytes) { return resultOf(readers::readWebPage(bytes)); }

TEST(WebPageReader, EachPageGivesItsGoldenDocument) {
  for (const char* name :
       {"saved-page.html", "cp1251-page.htm", "undeclared-cp1251-page.htm", "undeclared-utf8-page.htm"}) {
    SCOPED_TRACE(name);
    const std::string path = std::string("readers/") + name;
    // The golden file keeps the page's full name, as in "readers/saved-page.html.rtf".
    EXPECT_TRUE(matchesGolden(rtf::writeRtf(readOk(testData(path)).document), path + ".rtf"));
  }
}

TEST(WebPageReader, OnlyTheBodysTextBecomesTheDocument) {
  const readers::ReadResult result = readOk(testData("readers/saved-page.html"));
  EXPECT_EQ(result.book.title, "Рассказ «Тишина» — Библиотека");
  // The whole list is compared, so an extra notice or another order fails too.
  EXPECT_EQ(result.notices, (std::vector<Notice>{Notice::PicturesLeftOut, Notice::TablesAsText}));
  const std::u16string text = textOf(result.document);
  for (const char16_t* absent : {u"не текст", u"JavaScript", u"шаблон", u"комментарий", u"font-family"})
    EXPECT_EQ(text.find(absent), std::u16string::npos) << testing::PrintToString(std::u16string(absent));
  // The no-break space before the dash survives, and the closing line end shows that the paragraph
  // stops there.
  EXPECT_NE(text.find(u"Было тихо, и жарко, и душно\u00A0— аб & <в>.\n"), std::u16string::npos);
  // A line break inside a paragraph is U+2028, while a line end parts paragraphs.
  EXPECT_NE(text.find(u"Строка\u2028вторая строка\n"), std::u16string::npos);
  // Runs of spaces and leading spaces are kept here, line by line.
  EXPECT_NE(text.find(u"\n  стихи   с отступом\n    вторая строка\n"), std::u16string::npos);
  // Cells of a row are parted by a tab and rows by a line end.
  EXPECT_NE(text.find(u"\nячейка\tвторая\nтретья\n"), std::u16string::npos);
  // Only the head's title is the page's.
  const readers::ReadResult untitled =
      readOk("<html><body><svg><title>рисунок</title></svg>текст</body></html>");
  EXPECT_EQ(untitled.book.title, "");
  EXPECT_EQ(textOf(untitled.document), u"текст\n");
}

TEST(WebPageReader, ThePagesEncodingIsItsMetaElseUtf8ElseWindows1251) {
  const doc::Document declared = readOk(testData("readers/cp1251-page.htm")).document;
  EXPECT_NE(textOf(declared).find(u"ёжик, «ёлка»"), std::u16string::npos);
  // Both undeclared pages must give the very document the declared one gave, so a wrong guess at
  // the encoding shows up as different letters.
  EXPECT_EQ(readOk(testData("readers/undeclared-cp1251-page.htm")).document, declared);
  EXPECT_EQ(readOk(testData("readers/undeclared-utf8-page.htm")).document, declared);
  EXPECT_EQ(readOk(testData("readers/cp1251-page.htm")).book.title, "Старая страница");
  // Past the start where pages declare their encoding, the same rules hold.
  const std::string more(5000, ' ');
  for (const char* name : {"readers/cp1251-page.htm", "readers/undeclared-cp1251-page.htm"}) {
    std::string page = testData(name);
    // The two letters are put after 5000 spaces, far from the page's start. As bytes they aren't
    // valid UTF-8, so they come out right only if the page is still read as Windows-1251 there.
    // The page must contain "</body>", or insert throws.
    page.insert(page.find("</body>"), more + "<p>\xB8\xE6</p>");  // "ёж" in Windows-1251
    EXPECT_NE(textOf(readOk(page).document).find(u"ёжик, «ёлка»"), std::u16string::npos) << name;
    EXPECT_NE(textOf(readOk(page).document).find(u"\nёж\n"), std::u16string::npos) << name;
  }
}

TEST(WebPageReader, LectorelsOwnPagesAreToldApart) {
  EXPECT_TRUE(readers::isLectorelPage(testData("app/story.htm")));
  EXPECT_TRUE(readers::isLectorelPage(testData("convert/example.smartphone.htm")));
  EXPECT_FALSE(readers::isLectorelPage(testData("readers/saved-page.html")));
  // Naming the program in the text doesn't make a page its own.
  EXPECT_FALSE(readers::isLectorelPage("<html><body>Lectorel v1.1 is a program</body></html>"));
  EXPECT_FALSE(readers::isLectorelPage(""));
}

TEST(WebPageReader, DeepNestingAndEmptyPagesAreSafe) {
  std::string deep;
  // Opens 400000 elements and closes none.
  for (int i = 0; i < 200000; ++i) deep += "<div><b>";
  deep += "глубоко";
  // libxml2 stops at its depth limit; what came before stays.
  EXPECT_TRUE(std::holds_alternative<readers::ReadResult>(readers::readWebPage(deep)));
  // Either outcome is accepted for an empty page, but a result must hold one paragraph rather than
  // none.
  const readers::ReadOutcome empty = readers::readWebPage("");
  if (const auto* result = std::get_if<readers::ReadResult>(&empty)) {
    EXPECT_EQ(result->document.paragraphs.size(), 1u);
  }
}

}  // namespace
