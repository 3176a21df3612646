/*
 * Checks the path of a word through the spelling code: its letters choose a language, that
 * language's dictionary judges it, and the user's own list and skipped words can overrule the
 * verdict. Most tests use the system's dictionaries and a personal list in a temporary folder, and
 * are skipped when either dictionary is missing. The last two bring their own folders and run
 * everywhere.
 */
#include "spellchecker.h"
#include "tempfolder.h"
#include "testdata.h"
#include "wordlanguage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using spelling::Dictionaries;
using spelling::Language;
using spelling::SpellChecker;
using spelling::Verdict;

std::shared_ptr<Dictionaries> systemDictionaries() {
  // Made on the first call and then shared, so the tests do not each create their own
  // dictionaries.
  static const auto shared = std::make_shared<Dictionaries>();
  return shared;
}

class SpellCheckerTest : public lectorel::testing::TempFolder {
protected:
  void SetUp() override {
    TempFolder::SetUp();
    // Both languages are required because single tests mix Russian and English words. A skip in
    // SetUp keeps the test body from running.
    if (!systemDictionaries()->has(Language::Russian) || !systemDictionaries()->has(Language::English))
      GTEST_SKIP() << "no ru_RU and en_US under " << Dictionaries::kSystemFolder
                   << " (scripts/install-deps.sh installs them)";
  }
  // Each call gives a new checker over the same dictionaries and the same list file. Two of them
  // in one test show what is kept in the file and what only in the object.
  SpellChecker checker() { return SpellChecker(systemDictionaries(), path("words/personal.txt")); }
};

TEST(WordLanguageTest, TheLettersChooseTheDictionary) {
  struct Case {
    const char* word;
    // No value means that no dictionary fits. That holds for a word mixing scripts, such as
    // "mолоко" with a Latin m, for any digit, for a hyphen alone and for other scripts. Hyphens
    // and both forms of apostrophe are accepted inside a word.
    std::optional<Language> language;
  } cases[] = {
      {"молоко", Language::Russian}, {"Ёлка", Language::Russian},  {"что-нибудь", Language::Russian},
      {"book", Language::English},   {"don't", Language::English}, {"café", Language::English},
      {"it’s", Language::English},   {"mолоко", std::nullopt},     {"R2D2", std::nullopt},
      {"3-й", std::nullopt},         {"-", std::nullopt},          {"", std::nullopt},
      {"日本", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(spelling::languageOf(c.word), c.language) << c.word;
}

TEST_F(SpellCheckerTest, KnownUnknownAndUncheckedWords) {
  SpellChecker spell = checker();
  struct Case {
    const char* word;
    // NotChecked differs from Unknown: "R2D2" and the mixed "mолоко" have no language, so they are
    // not reported as misspelt.
    Verdict verdict;
  } cases[] = {
      {"молоко", Verdict::Known},      {"Москва", Verdict::Known},    {"читать", Verdict::Known},
      {"book", Verdict::Known},        {"Reading", Verdict::Known},   {"молоко", Verdict::Known},
      {"малако", Verdict::Unknown},    {"карова", Verdict::Unknown},  {"recieve", Verdict::Unknown},
      {"mолоко", Verdict::NotChecked}, {"R2D2", Verdict::NotChecked}, {"2024", Verdict::NotChecked},
  };
  for (const Case& c : cases) EXPECT_EQ(spell.check(c.word), c.verdict) << c.word;
}

TEST_F(SpellCheckerTest, SuggestionsForAMisspeltWordOnly) {
  SpellChecker spell = checker();
  const std::vector<std::string> russian = spell.suggestions("малоко");
  EXPECT_LE(russian.size(), SpellChecker::kMostSuggestions);
  // Looks for the word anywhere in the list, since the order of suggestions depends on the
  // installed dictionary.
  EXPECT_NE(std::find(russian.begin(), russian.end(), "молоко"), russian.end());
  const std::vector<std::string> english = spell.suggestions("recieve");
  EXPECT_NE(std::find(english.begin(), english.end(), "receive"), english.end());
  // A known word and an unchecked one both give an empty list.
  EXPECT_TRUE(spell.suggestions("молоко").empty());
  EXPECT_TRUE(spell.suggestions("R2D2").empty());
}

TEST_F(SpellCheckerTest, TheUsersListIsKnownWrittenAndReadAgain) {
  {
    SpellChecker spell = checker();
    // Shows that the dictionary lacks the word, so the later Known can only come from the personal
    // list.
    ASSERT_EQ(spell.check("Лекторель"), Verdict::Unknown);
    ASSERT_TRUE(spell.addToPersonalList("Лекторель"));
    ASSERT_TRUE(spell.addToPersonalList("Qwzx"));
    // Adding a word again succeeds but writes no second line, as the file's bytes below show.
    ASSERT_TRUE(spell.addToPersonalList("Лекторель"));
    EXPECT_EQ(spell.check("Лекторель"), Verdict::Known);
    EXPECT_TRUE(spell.suggestions("Лекторель").empty());
  }
  EXPECT_EQ(lectorel::testing::readBytes(path("words/personal.txt")), "Лекторель\nQwzx\n");
  // A new checker has only the file to learn the words from.
  SpellChecker again = checker();
  EXPECT_EQ(again.check("Лекторель"), Verdict::Known);
  EXPECT_EQ(again.check("Qwzx"), Verdict::Known);
}

TEST_F(SpellCheckerTest, ASkippedWordIsKnownForThisCheckerOnly) {
  SpellChecker spell = checker();
  ASSERT_EQ(spell.check("карова"), Verdict::Unknown);
  spell.skip("карова");
  EXPECT_EQ(spell.check("карова"), Verdict::Known);
  // Skipping stays in memory: no list file appears, and the fresh checker on the next line finds
  // the word unknown again.
  EXPECT_FALSE(std::filesystem::exists(path("words/personal.txt")));
  EXPECT_EQ(checker().check("карова"), Verdict::Unknown);
}

TEST_F(SpellCheckerTest, AListWithCrLfAndBlankLinesGivesItsWords) {
  std::filesystem::create_directories(path("words"));
  // Binary mode keeps the line ends exactly as given. The temporary stream closes at the end of
  // the statement, so the bytes are in the file before the checker is made. The last word has no
  // line end and must still count.
  std::ofstream(path("words/personal.txt"), std::ios::binary) << "Хоббит\r\n\r\nqwzx";
  SpellChecker spell = checker();
  EXPECT_EQ(spell.check("Хоббит"), Verdict::Known);
  EXPECT_EQ(spell.check("qwzx"), Verdict::Known);
}

TEST(DictionariesTest, ADictionaryInKoi8IsSpokenToInUtf8) {
  // Callers pass and receive UTF-8 whatever the encoding of the dictionary. "日本" cannot be written
  // in KOI8 at all and must come out as not known instead of failing. The folder holds Russian
  // only, so the English lookup at the end is false too.
  Dictionaries koi8(lectorel::testing::testDataPath("spelling/koi8").string());
  ASSERT_TRUE(koi8.has(Language::Russian));
  EXPECT_FALSE(koi8.has(Language::English));
  EXPECT_TRUE(koi8.knows(Language::Russian, "молоко"));
  EXPECT_FALSE(koi8.knows(Language::Russian, "малоко"));
  EXPECT_FALSE(koi8.knows(Language::Russian, "日本"));
  const std::vector<std::string> suggestions = koi8.suggest(Language::Russian, "малоко");
  EXPECT_NE(std::find(suggestions.begin(), suggestions.end(), "молоко"), suggestions.end());
  EXPECT_FALSE(koi8.knows(Language::English, "book"));
}

TEST(DictionariesTest, AFolderWithoutDictionariesKnowsNothing) {
  auto none = std::make_shared<Dictionaries>("/nonexistent");
  EXPECT_FALSE(none->has(Language::Russian));
  SpellChecker spell(none, "/nonexistent/personal.txt");
  // Without a dictionary a word is not checked, rather than unknown; otherwise every word of a
  // text would be marked as misspelt.
  EXPECT_EQ(spell.check("молоко"), Verdict::NotChecked);
  EXPECT_TRUE(spell.suggestions("малоко").empty());
}

}  // namespace
