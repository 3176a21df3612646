#include "textsearch.h"

#include <QString>

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(TextSearch, FindsTheMatchesTheOptionsAllow) {
  const QString paragraph(QChar::ParagraphSeparator);
  const struct {
    const char* why;
    QString text;
    QString needle;
    SearchOptions options;
    std::vector<int> starts;
  } cases[] = {
      {"Ё and ё fold together", QStringLiteral("Ёлка и ёлка, ЁЛКА"), QStringLiteral("ёлка"), {}, {0, 7, 13}},
      {"case kept", QStringLiteral("Ёлка и ёлка, ЁЛКА"), QStringLiteral("ёлка"), {.matchCase = true}, {7}},
      {"Cyrillic capitals", QStringLiteral("Мир мир МИР"), QStringLiteral("МиР"), {}, {0, 4, 8}},
      {"Latin and digits", QStringLiteral("Lectorel 2026 LECTOREL"), QStringLiteral("lectorel"), {}, {0, 14}},
      {"no match", QStringLiteral("привет"), QStringLiteral("мир"), {}, {}},
      {"empty needle", QStringLiteral("привет"), QString(), {}, {}},
      {"needle longer than the text", QStringLiteral("мир"), QStringLiteral("мирок"), {}, {}},
      {"overlapping: the search goes on after each match",
       QStringLiteral("ааааа"),
       QStringLiteral("аа"),
       {},
       {0, 2}},
      {"overlapping with a gap", QStringLiteral("абаба"), QStringLiteral("аба"), {}, {0}},
      {"whole word at the text's ends",
       QStringLiteral("мир и мир"),
       QStringLiteral("мир"),
       {.wholeWord = true},
       {0, 6}},
      {"whole word inside longer words",
       QStringLiteral("мировой мир примир"),
       QStringLiteral("мир"),
       {.wholeWord = true},
       {8}},
      {"whole word at punctuation",
       QStringLiteral("(мир),мир.«мир»-мир!"),
       QStringLiteral("мир"),
       {.wholeWord = true},
       {1, 6, 11, 16}},
      {"whole word at paragraph breaks",
       QStringLiteral("мир") + paragraph + QStringLiteral("мир"),
       QStringLiteral("мир"),
       {.wholeWord = true},
       {0, 4}},
      {"whole word next to a digit or underscore",
       QStringLiteral("мир2 _мир мир"),
       QStringLiteral("мир"),
       {.wholeWord = true},
       {10}},
      {"whole word: a rejected match lets the next start inside it",
       QStringLiteral("аа а"),
       QStringLiteral("а"),
       {.wholeWord = true},
       {3}},
      {"whole word and case",
       QStringLiteral("Мир мир"),
       QStringLiteral("мир"),
       {.matchCase = true, .wholeWord = true},
       {4}},
      {"a needle with spaces and punctuation",
       QStringLiteral("Да, да. Да, нет"),
       QStringLiteral("да, "),
       {},
       {0, 8}},
      {"beyond the BMP", QStringLiteral("𝐀б𝐀б"), QStringLiteral("𝐀б"), {}, {0, 3}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(findMatches(c.text, c.needle, c.options), c.starts) << c.why;
  }
}

TEST(TextSearch, FoldingKeepsEveryPosition) {
  const QString text = QStringLiteral("ЁЖИК İstanbul ẞ 𐐀 Σς");
  const QString folded = foldedForSearch(text);
  ASSERT_EQ(folded.size(), text.size());
  EXPECT_TRUE(folded.startsWith(QStringLiteral("ёжик")));
  // The Deseret capital folds to its small letter, still a surrogate pair.
  EXPECT_EQ(folded.mid(text.indexOf(QStringLiteral("𐐀")), 2), QStringLiteral("𐐨"));
  EXPECT_EQ(findMatches(text, QStringLiteral("σΣ"), {}), std::vector<int>{19});
}

}  // namespace
