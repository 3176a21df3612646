/*
 * Checks findMatches from three sides: a table of cases with counted positions, a slow matcher
 * that serves as a second opinion on pseudo-random texts, and a folding test showing that a
 * position in the folded text is also a position in the original. Positions are QString indices,
 * so they count UTF-16 units, and a letter beyond the BMP takes two.
 */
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
    // Counted in UTF-16 units: in "𝐀б𝐀б" each 𝐀 is a surrogate pair, so the second match starts at
    // 3, not at 2.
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

// Every start of the text tried in turn, letters compared by Qt's own case-insensitive compare.
std::vector<int> matchesOneByOne(const QString& text, const QString& needle, SearchOptions options) {
  std::vector<int> starts;
  // Asked about the places just before and just after a match, so it gets -1 and text.size() at
  // the ends; the range check must come before the indexing and makes both ends count as word
  // borders. The underscore is named apart because Qt doesn't class it as a letter or number.
  const auto word = [&](qsizetype at) {
    return at >= 0 && at < text.size() && (text[at].isLetterOrNumber() || text[at] == u'_');
  };
  // An empty needle would match at 0 and advance by nothing, so the loop would never end.
  for (qsizetype i = 0; !needle.isEmpty() && i + needle.size() <= text.size();) {
    const bool same = QStringView(text)
                          .mid(i, needle.size())
                          .compare(needle, options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0;
    // In "мир2 _мир мир" the match at 0 fails on the digit after it, the one at 6 on the
    // underscore before it, and 10 is kept.
    if (same && (!options.wholeWord || (!word(i - 1) && !word(i + needle.size())))) {
      starts.push_back(static_cast<int>(i));
      // Matches don't overlap: "аа" in "ааааа" is found at 0 and 2, and from 4 there's no room for
      // a third.
      i += needle.size();
    } else {
      // A place that fails, even one where the letters matched but the word borders didn't, moves
      // the search by a single unit.
      ++i;
    }
  }
  return starts;
}

TEST(TextSearch, AgreesWithTryingEveryStart) {
  // So small an alphabet makes short needles hit often, and it mixes both cases with word
  // characters and separators, so each option changes some of the answers.
  const QString letters = QStringLiteral("аАёЁбБ ,_1\u2029");
  // The seed is fixed, so a failing round comes back on the next run.
  unsigned seed = 2026;
  const auto next = [&seed] {
    // Unsigned arithmetic wraps by definition. The result is taken from the upper bits, as the low
    // bits of such a generator repeat in short cycles.
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7FFF;
  };
  const auto randomText = [&](int length) {
    QString text;
    for (int i = 0; i < length; ++i) text += letters[static_cast<qsizetype>(next() % letters.size())];
    return text;
  };
  for (int round = 0; round < 2000; ++round) {
    // Texts run from 0 to 39 units and needles from 1 to 3, so a needle may be longer than its
    // text; the empty needle is left to the table above.
    const QString text = randomText(static_cast<int>(next() % 40));
    const QString needle = randomText(1 + static_cast<int>(next() % 3));
    for (const SearchOptions options :
         {SearchOptions{}, SearchOptions{.matchCase = true}, SearchOptions{.wholeWord = true},
          SearchOptions{.matchCase = true, .wholeWord = true}}) {
      ASSERT_EQ(findMatches(text, needle, options), matchesOneByOne(text, needle, options))
          << text.toStdString() << " / " << needle.toStdString() << " " << options.matchCase
          << options.wholeWord;
    }
  }
}

TEST(TextSearch, FoldingKeepsEveryPosition) {
  // İ and ẞ become two characters under full case conversion, which would shift whatever follows
  // them.
  const QString text = QStringLiteral("ЁЖИК İstanbul ẞ 𐐀 Σς");
  const QString folded = foldedForSearch(text);
  ASSERT_EQ(folded.size(), text.size());
  EXPECT_TRUE(folded.startsWith(QStringLiteral("ёжик")));
  // The Deseret capital folds to its small letter, still a surrogate pair.
  EXPECT_EQ(folded.mid(text.indexOf(QStringLiteral("𐐀")), 2), QStringLiteral("𐐨"));
  // Σ and the final ς must fold to the same letter as σ. The match starts at 19 because 𐐀 fills 16
  // and 17.
  EXPECT_EQ(findMatches(text, QStringLiteral("σΣ"), {}), std::vector<int>{19});
}

}  // namespace
