/*
 * Checks prepareForReading, which takes a plain text cut into lines and gives back a document of
 * whole paragraphs and headings with a report of what it did. The texts pass through readPlainText
 * first, and the results are compared as golden RTF, as a readable dump or as report counts. Other
 * tests hold it to leaving a document alone when there's nothing to restore or it already has
 * formatting. Two more look at its neighbours: splitChapters, which takes the prepared document,
 * and looksHardWrapped, which judges the plain one.
 */
#include "utf8.h"
#include "textstructure.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bookchapters.h"
#include "cp1251.h"
#include "plaintextreader.h"
#include "rtfwriter.h"
#include "testdata.h"

namespace structure {
namespace {

using lectorel::testing::matchesGolden;
using lectorel::testing::testData;

std::string utf8(std::u16string_view text) {
  std::string out;
  // Goes unit by unit, which does for Cyrillic letters and punctuation, each a single UTF-16 unit.
  for (char16_t ch : text) codec::appendUtf8(out, ch);
  return out;
}

doc::Document plain(std::string_view text) { return rtf::readPlainText(text, doc::CharFormat{}); }

// The result as a person reads it: one line per paragraph, headings as "# ", line breaks as " / ".
std::string shown(const doc::Document& document) {
  const Settings settings;
  std::string text;
  for (const doc::Paragraph& paragraph : document.paragraphs) {
    std::u16string line;
    // A paragraph without runs starts as not large; otherwise the loop would leave it marked as a
    // heading.
    bool large = !paragraph.runs.empty();
    for (const doc::Run& run : paragraph.runs) {
      line += run.text;
      // Page sizes are in points and run formats in half-points, hence the doubling. One run of
      // another size is enough to make the paragraph no heading.
      large = large && run.format.halfPoints == settings.pageSizes[0] * 2;
    }
    std::string out = utf8(line);
    // U+2028 takes three bytes in UTF-8, which is the 3 given to replace. The replacement holds no
    // U+2028, so the search comes to an end.
    for (std::size_t at = out.find("\u2028"); at != std::string::npos; at = out.find("\u2028"))
      out.replace(at, 3, " / ");
    text += (large ? "# " : "") + out + "\n";
  }
  return text;
}

Structured prepared(std::string_view text) { return prepareForReading(plain(text), Settings{}); }

TEST(TextStructure, EachLayoutGivesItsStructuredDocument) {
  struct Case {
    std::string name;
    Layout layout;
    int prefix;
    std::size_t chapters;
    std::size_t hyphensRemoved;
    std::size_t linesJoined;
    std::size_t blankLinesRemoved;
  };
  // clang-format off
  const std::vector<Case> cases = {
      {"indented",         Layout::IndentedStarts,   0, 2, 1, 7, 6},
      {"prefixed",         Layout::IndentedStarts,   2, 1, 1, 4, 2},
      {"blanklines",       Layout::BlankLines,       0, 2, 0, 5, 6},
      {"lineperparagraph", Layout::LinePerParagraph, 0, 4, 0, 0, 0},
      {"headings",         Layout::IndentedStarts,   0, 7, 0, 5, 13},
  };
  // clang-format on
  for (const Case& c : cases) {
    // Names the text in each failure, since the rows share the same checks.
    SCOPED_TRACE(c.name);
    const Structured result = prepared(testData("structure/" + c.name + ".txt"));
    EXPECT_EQ(result.report.layout, c.layout);
    EXPECT_EQ(result.report.linePrefix, c.prefix);
    EXPECT_EQ(result.report.chapters, c.chapters);
    EXPECT_EQ(result.report.hyphensRemoved, c.hyphensRemoved);
    EXPECT_EQ(result.report.linesJoined, c.linesJoined);
    EXPECT_EQ(result.report.blankLinesRemoved, c.blankLinesRemoved);
    // The paragraph count has no column in the table: it must agree with the document that came
    // with the report.
    EXPECT_EQ(result.report.paragraphs, result.document.paragraphs.size());
    // The golden file covers the wording and formats that the counts can't show; on a mismatch the
    // readable dump is printed instead of RTF.
    EXPECT_TRUE(matchesGolden(rtf::writeRtf(result.document), "structure/" + c.name + ".rtf"))
        << shown(result.document);
  }
}

TEST(TextStructure, ATextWithNothingToFindComesBackAsItIs) {
  // Besides verse and short notes, these are the edges: an empty text, line ends alone, and a
  // single line without a line end.
  for (const std::string& text : {testData("structure/verse.txt"),
                                  std::string("Купить хлеба.\nПозвонить маме.\n\nЗавтра в 9 у Петровых.\n"),
                                  std::string(""), std::string("\n\n\n"), std::string("Одна строка")}) {
    const doc::Document document = plain(text);
    const Structured result = prepareForReading(document, Settings{});
    // Whole documents are compared, so a changed format would fail as well as a changed letter.
    EXPECT_EQ(result.document, document) << text;
    EXPECT_FALSE(result.report.changed()) << text;
    EXPECT_EQ(result.report.paragraphs, document.paragraphs.size());
  }
}

TEST(TextStructure, AFormattedDocumentIsLeftAsItIs) {
  doc::Document document = plain(testData("structure/indented.txt"));
  // One bold run is enough. The same file without it is read as IndentedStarts with two chapters
  // in the layout test, so the bold alone makes the difference. The file must keep at least six
  // paragraphs, with text in the sixth.
  document.paragraphs[5].runs[0].format.bold = true;
  const Structured result = prepareForReading(document, Settings{});
  EXPECT_EQ(result.report.layout, Layout::Formatted);
  EXPECT_EQ(result.document, document);
}

TEST(TextStructure, IndentedVerseInWrappedProseKeepsItsLines) {
  // The verse is indented deeper than the paragraph starts around it, so its lines stay apart
  // while the prose on both sides is joined. Its second line ends in a dash after a space, which
  // must not be taken for a broken word.
  const Structured result = prepared(
      "     Он долго молчал, потом поднял голову и прочел нам стихи, которые мы\n"
      "все знали наизусть с детства и всё же слушали с тем же волнением:\n"
      "             Мороз и солнце; день чудесный!\n"
      "             Еще ты дремлешь, друг прелестный -\n"
      "             Пора, красавица, проснись.\n"
      "     Когда он кончил, никто не сказал ни слова, и мы долго сидели так в\n"
      "темноте, слушая, как за окном шумит ветер и стучит в стекло ветка.\n");
  EXPECT_EQ(shown(result.document),
            "     Он долго молчал, потом поднял голову и прочел нам стихи, которые мы все знали наизусть с "
            "детства и всё же слушали с тем же волнением:\n"
            "             Мороз и солнце; день чудесный!\n"
            "             Еще ты дремлешь, друг прелестный -\n"
            "             Пора, красавица, проснись.\n"
            "     Когда он кончил, никто не сказал ни слова, и мы долго сидели так в темноте, слушая, как за "
            "окном шумит ветер и стучит в стекло ветка.\n");
}

TEST(TextStructure, ALineBeginningWithADashStartsAParagraph) {
  // Nothing is indented and no blank line helps, so the dash alone marks a new speaker. An em
  // dash, an en dash and a plain hyphen all count, while "все по порядку." has none and joins the
  // line before it.
  const Structured result = prepared(
      "Он вошел в комнату, снял шапку и долго стоял у двери, не зная, с чего\n"
      "начать разговор, а хозяин смотрел на него и ждал.\n"
      "— Здравствуйте, — сказал он наконец.\n"
      "– Здравствуй, — ответил хозяин, — садись, коли пришел, да рассказывай\n"
      "все по порядку.\n"
      "- Да что рассказывать!\n");
  EXPECT_EQ(shown(result.document),
            "Он вошел в комнату, снял шапку и долго стоял у двери, не зная, с чего начать разговор, а хозяин "
            "смотрел на него и ждал.\n"
            "— Здравствуйте, — сказал он наконец.\n"
            "– Здравствуй, — ответил хозяин, — садись, коли пришел, да рассказывай все по порядку.\n"
            "- Да что рассказывать!\n");
}

TEST(TextStructure, AWordBrokenAtALineEndLosesItsHyphenOnlyWhereTheTextHasItWhole) {
  struct Case {
    std::string elsewhere;
    std::string joined;
    std::size_t removed;
  };
  // The first text has "родственника" whole elsewhere, so the hyphen goes. The second never has
  // it, so the halves are joined with the hyphen kept. The third has "Что-то" with its hyphen, so
  // that one belongs to the word.
  const std::vector<Case> cases = {
      {"Все звали этого родственника Петей.", "нашего родственника, который", 1},
      {"Это был дальний гость.", "нашего род-ственника, который", 0},
      {"Что-то было не так.", "нашего что-то, который", 0},
  };
  for (const Case& c : cases) {
    // The row's expected text tells which word to break; "что" occurs only in the last one.
    const std::string broken = c.joined.find("что") != std::string::npos ? "что-\nто" : "род-\nственника";
    const Structured result = prepared(
        "     Он был из тех людей, которых все любят и никто не знает, из\n"
        "тех, что приходят к обеду без зова. Он был нашего " +
        broken +
        ", который\n"
        "жил у нас всю зиму и уехал весной, никому не сказав ни слова.\n"
        "     " +
        c.elsewhere + " Так все и было, и никто не знал почему.\n");
    EXPECT_EQ(result.report.hyphensRemoved, c.removed) << c.elsewhere;
    ASSERT_FALSE(result.document.paragraphs.empty());
    // The expected piece runs on past the broken word, so it's found only if the two lines became
    // one paragraph.
    EXPECT_NE(shown(result.document).find(c.joined), std::string::npos) << shown(result.document);
  }
}

TEST(TextStructure, ANumberInsideASentenceIsNoHeading) {
  // The 12 stands alone on its line as a chapter number might, but the line before it ends in
  // mid-sentence and the line after it goes on with a small letter.
  const Structured result = prepared(
      "     Он долго шел по дороге, и дорога все не кончалась, и он думал о том, что\n"
      "                                  12\n"
      "его ждет дома, и о том, что скажет ему отец, когда увидит его снова.\n"
      "     Отец ничего не сказал, только посмотрел на него долгим взглядом и\n"
      "отвернулся к окну, где уже темнело и зажигались первые огни.\n");
  EXPECT_EQ(result.report.chapters, 0u);
}

TEST(TextStructure, AChapterNameJoinsItsNumberInOneHeadingOfTwoLines) {
  const Structured result = prepared(testData("structure/indented.txt"));
  // Takes the same default settings the text was prepared with, so both steps agree on the page
  // sizes.
  const std::vector<book::Chapter> chapters = book::splitChapters(result.document, Settings{});
  // Stops the test here on a wrong count, as the lines below index both chapters.
  ASSERT_EQ(chapters.size(), 2u);
  ASSERT_TRUE(chapters[0].heading);
  // The number and the name are two lines of one heading; oneLineText puts a space between them.
  EXPECT_EQ(chapters[0].heading->lines.size(), 2u);
  EXPECT_EQ(book::oneLineText(*chapters[0].heading), "ГЛАВА I СЕРЖАНТ ГВАРДИИ");
  EXPECT_EQ(book::oneLineText(*chapters[1].heading), "ГЛАВА II ВОЖАТЫЙ");
}

TEST(TextStructure, WrappedTextsAreToldFromTextsOfALinePerParagraph) {
  for (const std::string name : {"indented", "prefixed", "blanklines", "headings"})
    EXPECT_TRUE(looksHardWrapped(plain(testData("structure/" + name + ".txt")))) << name;
  // Verse has short lines too, but they're meant as they stand, so it must not pass for wrapped
  // prose.
  for (const std::string name : {"lineperparagraph", "verse"})
    EXPECT_FALSE(looksHardWrapped(plain(testData("structure/" + name + ".txt")))) << name;
}

}  // namespace
}  // namespace structure
