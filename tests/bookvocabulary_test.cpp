/*
 * Checks two yes-or-no functions against tables of input and expected answer: one knows the genre
 * codes of FictionBook, the other judges the form of a language tag. A failing row prints its
 * input, and the rows after it still run.
 */
#include "bookvocabulary.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

TEST(BookVocabulary, GenresOfTheFictionBookList) {
  // The match is exact: another case, a trailing space or a mere beginning of a known code such as
  // "prose" is refused.
  const std::pair<std::string_view, bool> cases[] = {
      {"unrecognised", true}, {"prose_classic", true}, {"sf", true},         {"accounting", true},
      {"visual_arts", true},  {"novel", false},        {"SF", false},        {"", false},
      {"sf ", false},         {"prose", false},        {"sf_fantasy", true},
  };
  for (const auto& [genre, known] : cases) EXPECT_EQ(book::isFictionBookGenre(genre), known) << genre;
}

TEST(BookVocabulary, LanguageTags) {
  // Subtags are limited to eight characters and have a fixed order, so a second region or script
  // is refused. Tags that start with "x-" or "i-" count as invalid here.
  const std::pair<std::string_view, bool> cases[] = {
      {"ru", true},
      {"en-GB", true},
      {"sr-Latn", true},
      {"zh-Hant-TW", true},
      {"de-1996", true},
      {"r", false},
      {"", false},
      {"ru-", false},
      {"-ru", false},
      {"en--GB", false},
      {"1ru", false},
      {"ru_RU", false},
      {"русский", false},
      {"abcdefghi", false},
      {"en-abcdefghi", false},
      // Variants of five to eight letters or digits, or four starting with a digit.
      {"ca-ES-valencia", true},
      {"sl-rozaj-biske", true},
      {"de-CH-1901", true},
      {"en-1abc", true},
      {"ca-valencia", true},
      {"ca-ES-valenciaa", false},
      {"en-abc1", false},
      // Extended languages, regions of three digits, extensions and a private part.
      {"zh-yue-HK", true},
      {"es-419", true},
      {"en-US-u-ca-gregory", true},
      {"en-US-x-twain", true},
      {"en-a", false},
      {"en-x", false},
      {"en-a-b", false},
      {"en-GB-GB", false},
      {"en-Latn-Latn", false},
      {"x-klingon", false},
      {"i-klingon", false},
      {"en-12", false},
      {"sr-Latn-", false},
  };
  for (const auto& [tag, valid] : cases) EXPECT_EQ(book::isLanguageTag(tag), valid) << tag;
}

}  // namespace
