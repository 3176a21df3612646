/*
 * Pins how single lines of Russian text are sorted into chapter headings, scene breaks and plain
 * text. A table of lines fixes the kind of heading, or none, that headingKind gives, and the later
 * tests cover the narrower questions: whether a heading is a number alone, whether a title begins
 * with a heading, and whether a line is a scene break. The tests share no state; the converter to
 * UTF-8 serves only their failure messages.
 */
#include "utf8.h"
#include "headings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "cp1251.h"

namespace structure {
namespace {

// Each UTF-16 unit is converted by itself, which is enough because no line here needs a surrogate
// pair.
std::string utf8(std::u16string_view text) {
  std::string out;
  for (char16_t ch : text) codec::appendUtf8(out, ch);
  return out;
}

TEST(Headings, EveryPatternOnALineOfItsOwn) {
  struct Case {
    std::u16string line;
    // Empty means the line is ordinary text, not a heading.
    std::optional<HeadingKind> kind;
  };
  // Near pairs mark the borders: "Глава первая" is a heading but "Глава первая пришла" runs on as
  // a sentence, and "23." counts while "1812" does not. A well-formed Roman number can fail too,
  // as MCM does beside the malformed IIII and VX.
  const std::vector<Case> cases = {
      {u"Глава первая", HeadingKind::Numbered},
      {u"ГЛАВА I", HeadingKind::Numbered},
      {u"Глава 12.", HeadingKind::Numbered},
      {u"Глава двадцать третья", HeadingKind::Numbered},
      {u"Глава последняя", HeadingKind::Numbered},
      {u"ГЛАВА I. СЕРЖАНТ ГВАРДИИ", HeadingKind::Numbered},
      {u"Глава XIV — Бал", HeadingKind::Numbered},
      {u"Глава 3-я", HeadingKind::Numbered},
      {u"ЧАСТЬ 2-АЯ.", HeadingKind::Numbered},
      {u"Часть вторая", HeadingKind::Numbered},
      {u"* ЧАСТЬ ПЕРВАЯ *", HeadingKind::Numbered},
      {u"   ***  Часть третья  ***", HeadingKind::Numbered},
      {u"Ночь первая", HeadingKind::Numbered},
      {u"НОЧЬ ЧЕТВЕРТАЯ", HeadingKind::Numbered},
      {u"Книга третья", HeadingKind::Numbered},
      {u"Песнь шестая", HeadingKind::Numbered},
      {u"XII", HeadingKind::Numeral},
      {u"IV.", HeadingKind::Numeral},
      {u"\u0425", HeadingKind::Numeral},              // Cyrillic Ха for ten
      {u"\u0425\u0406\u0406", HeadingKind::Numeral},  // and І for one
      {u"                 7", HeadingKind::Numeral},
      {u"23.", HeadingKind::Numeral},
      {u"I. УЧИТЕЛЬ КАРЛ ИВАНЫЧ", HeadingKind::Numeral},
      {u"ПОСВЯЩЕНИЕ", HeadingKind::Named},
      {u"Заключение", HeadingKind::Named},
      {u"Пролог", HeadingKind::Named},
      {u"ЭПИЛОГ.", HeadingKind::Named},
      {u"От издателя", HeadingKind::Named},
      // Look-alikes that are text.
      {u"I think it is enough.", std::nullopt},
      {u"Глава семьи пришёл", std::nullopt},
      {u"Глава отдела кадров", std::nullopt},
      {u"Часть денег пропала.", std::nullopt},
      {u"Ночь была тиха", std::nullopt},
      {u"Глава первая пришла", std::nullopt},
      {u"IIII", std::nullopt},
      {u"VX", std::nullopt},
      {u"MCM", std::nullopt},
      {u"1812", std::nullopt},
      {u"Глава 3-ья-я", std::nullopt},
      {u"Глава X-ray", std::nullopt},
      {u"0", std::nullopt},
      {u"1. 2. 3.", std::nullopt},
      {u"И", std::nullopt},
      {u"Эпилог мне не понравился.", std::nullopt},
      {u"* * *", std::nullopt},
      {u"х х х", std::nullopt},
      {u"", std::nullopt},
  };
  // All cases share this one assertion, so the line's text is printed to tell which of them
  // failed.
  for (const Case& c : cases) EXPECT_EQ(headingKind(c.line), c.kind) << utf8(c.line);
}

TEST(Headings, ANumberingWithANameIsNotBare) {
  EXPECT_TRUE(isBareNumbering(u"ГЛАВА I"));
  EXPECT_TRUE(isBareNumbering(u"  Глава первая  "));
  EXPECT_TRUE(isBareNumbering(u"XII"));
  // A name after the number makes the heading more than bare, though headingKind still calls such
  // a line Numbered.
  EXPECT_FALSE(isBareNumbering(u"Глава I. Сержант гвардии"));
  EXPECT_FALSE(isBareNumbering(u"I. Детство"));
  // A named heading holds no number, so it is not bare numbering either.
  EXPECT_FALSE(isBareNumbering(u"Пролог"));
  EXPECT_FALSE(isBareNumbering(u"Старый дом"));
}

TEST(Headings, ChapterHeadingsAreToldFromTitles) {
  // U+2028 parts the lines inside one title, and the first line decides: the same "Глава I" after
  // "Старик" no longer makes a chapter heading.
  EXPECT_TRUE(isChapterHeading(std::u16string_view(u"Глава I\u2028Сержант гвардии")));
  EXPECT_TRUE(isChapterHeading(std::u16string_view(u"ЭПИЛОГ")));
  EXPECT_TRUE(isChapterHeading(std::string_view("Часть первая")));
  EXPECT_TRUE(isChapterHeading(std::string_view("XIV")));
  EXPECT_FALSE(isChapterHeading(std::string_view("Капитанская дочка")));
  EXPECT_FALSE(isChapterHeading(std::string_view("ПОВЕСТИ БЕЛКИНА")));
  EXPECT_FALSE(isChapterHeading(std::u16string_view(u"Старик\u2028Глава I")));
}

TEST(Headings, SceneBreaksHaveNoWords) {
  for (std::u16string_view line :
       {u"* * *", u"***", u"   *   *   *", u"---", u"x x x", u"Х Х Х", u"* * * * *"})
    EXPECT_TRUE(isSceneBreak(line)) << utf8(line);
  // Blank lines are not breaks, and a letter must repeat to make one: "x x x" passes, while a lone
  // "X" and the mixed "x y z" do not.
  for (std::u16string_view line : {u"", u"   ", u"— Да!", u"X", u"* ЧАСТЬ ПЕРВАЯ *", u"x y z"})
    EXPECT_FALSE(isSceneBreak(line)) << utf8(line);
}

}  // namespace
}  // namespace structure
