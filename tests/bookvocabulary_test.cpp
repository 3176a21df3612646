/*
 * Checks the two yes-or-no lookups that guard book metadata, genre codes and language tags, by
 * running tables of accepted and rejected strings through them.
 */
#include "bookvocabulary.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

TEST(BookVocabulary, GenresOfTheFictionBookList) {
  // The match is exact: case and a trailing space count, and "prose" fails although
  // "prose_classic" passes.
  const std::pair<std::string_view, bool> cases[] = {
      {"unrecognised", true}, {"prose_classic", true}, {"sf", true},         {"accounting", true},
      {"visual_arts", true},  {"novel", false},        {"SF", false},        {"", false},
      {"sf ", false},         {"prose", false},        {"sf_fantasy", true},
  };
  for (const auto& [genre, known] : cases) EXPECT_EQ(book::isFictionBookGenre(genre), known) << genre;
}

TEST(BookVocabulary, LanguageTags) {
  // Subtags are joined by single hyphens and hold at most eight characters, so nine letters fail
  // in either position.
  const std::pair<std::string_view, bool> cases[] = {
      {"ru", true},   {"en-GB", true},  {"sr-Latn", true},  {"zh-Hant-TW", true}, {"de-1996", true},
      {"r", false},   {"", false},      {"ru-", false},     {"-ru", false},       {"en--GB", false},
      {"1ru", false}, {"ru_RU", false}, {"русский", false}, {"abcdefghi", false}, {"en-abcdefghi", false},
  };
  for (const auto& [tag, valid] : cases) EXPECT_EQ(book::isLanguageTag(tag), valid) << tag;
}

}  // namespace
