/*
 * Checks the converter's messages at two levels. The first tests call the catalogue directly, for
 * the choice of language from the locale variables, the form a count takes and the presence of
 * both languages. The others run the built converter through the shell under a chosen locale and
 * compare its exit status and the text it wrote to its two output streams.
 */
#include "messagecatalogue.h"

#include <gtest/gtest.h>

#include <string>

#include "fileio.h"
#include "settings.h"
#include "shellstatus.h"
#include "tempfolder.h"
#include "testdata.h"

namespace {

using cli::Language;
using cli::Message;

TEST(MessageCatalogue, TheFirstLocaleVariableSetDecidesTheLanguage) {
  // The columns stand in order of precedence, and null means unset. The first variable that is set
  // and not empty decides alone: LC_ALL=C gives English even when LANG is Russian. The language
  // code is compared whole, up to the underscore, so that rue is not taken for ru.
  const struct {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    Language language;
  } cases[] = {
      {nullptr, nullptr, nullptr, Language::English},
      {nullptr, nullptr, "C", Language::English},
      {nullptr, nullptr, "ru_RU.UTF-8", Language::Russian},
      {nullptr, nullptr, "ru", Language::Russian},
      {nullptr, nullptr, "ru_UA.KOI8-U", Language::Russian},
      {nullptr, nullptr, "en_US.UTF-8", Language::English},
      {nullptr, nullptr, "rue_UA", Language::English},  // Rusyn is another language
      {"C", nullptr, "ru_RU.UTF-8", Language::English},
      {"", nullptr, "ru_RU.UTF-8", Language::Russian},  // an empty variable counts as unset
      {nullptr, "ru_RU.UTF-8", "C", Language::Russian},
      {nullptr, "POSIX", "ru_RU.UTF-8", Language::English},
      {"ru_RU.UTF-8", "C", "C", Language::Russian},
  };
  for (const auto& c : cases)
    EXPECT_EQ(cli::languageOf(c.lcAll, c.lcMessages, c.lang), c.language)
        << (c.lcAll ? c.lcAll : "-") << ' ' << (c.lcMessages ? c.lcMessages : "-") << ' '
        << (c.lang ? c.lang : "-");
}

TEST(MessageCatalogue, ACountTakesItsFormInEachLanguage) {
  // Russian goes by the last digits: 21 takes One and 22 takes Few, but 11, 12 and 111 take Many.
  // English has One for exactly 1 and Many for the rest, and never uses Few.
  const struct {
    long count;
    Message russian;
    Message english;
  } cases[] = {
      {1, Message::UnbalancedBraceOne, Message::UnbalancedBraceOne},
      {2, Message::UnbalancedBraceFew, Message::UnbalancedBraceMany},
      {4, Message::UnbalancedBraceFew, Message::UnbalancedBraceMany},
      {5, Message::UnbalancedBraceMany, Message::UnbalancedBraceMany},
      {11, Message::UnbalancedBraceMany, Message::UnbalancedBraceMany},
      {12, Message::UnbalancedBraceMany, Message::UnbalancedBraceMany},
      {21, Message::UnbalancedBraceOne, Message::UnbalancedBraceMany},
      {22, Message::UnbalancedBraceFew, Message::UnbalancedBraceMany},
      {111, Message::UnbalancedBraceMany, Message::UnbalancedBraceMany},
      {1000, Message::UnbalancedBraceMany, Message::UnbalancedBraceMany},
  };
  for (const auto& c : cases) {
    // The One message stands for its whole group; countForm is given it and answers with the
    // member that suits the count.
    EXPECT_EQ(cli::countForm(c.count, Message::UnbalancedBraceOne, Language::Russian), c.russian) << c.count;
    EXPECT_EQ(cli::countForm(c.count, Message::UnbalancedBraceOne, Language::English), c.english) << c.count;
  }
  EXPECT_EQ(cli::text(Message::InvalidHexEscapeFew, Language::Russian), "неверных шестнадцатеричных кода");
}

TEST(MessageCatalogue, EveryMessageIsInBothLanguages) {
  // Walks the messages by number, so NotesAtEnd must stay the last one. A message added after it
  // would not be checked.
  for (int m = 0; m <= static_cast<int>(Message::NotesAtEnd); ++m) {
    const auto message = static_cast<Message>(m);
    EXPECT_FALSE(cli::text(message, Language::English).empty()) << m;
    // Equal texts would mean that a message was left untranslated.
    EXPECT_NE(cli::text(message, Language::Russian), cli::text(message, Language::English)) << m;
  }
}

/// The built converter under a locale of the environment.
class ConverterLanguage : public lectorel::testing::TempFolder {
protected:
  struct Run {
    int status;
    std::string out;
    std::string err;
  };
  Run run(const std::string& locale, const std::string& args) {
    // The three locale variables are cleared first, so the caller's environment cannot leak in and
    // only the given ones count. Nothing is quoted: args may hold several words, but a path in it
    // must have no spaces.
    const int status = lectorel::testing::shellStatus("env -u LC_ALL -u LC_MESSAGES -u LANG " + locale + " " +
                                                      LECTOREL_CONVERT_TOOL + " " + args + " >" +
                                                      path("out") + " 2>" + path("err"));
    // Both outputs are read at once, because the next run writes to the same two files.
    return {status, files::readWholeFile(path("out")).bytes, files::readWholeFile(path("err")).bytes};
  }
};

TEST_F(ConverterLanguage, MessagesFollowTheLocale) {
  // Two groups are opened and neither is closed, which makes this a file cut short.
  ASSERT_TRUE(files::writeFileAtomically(path("cut.rtf"), "{\\rtf1 {\\b cut"));
  // The length is given because the bytes include zeros, and without it the string would end after
  // MZ. The third file named below is never written.
  ASSERT_TRUE(files::writeFileAtomically(path("program.txt"), std::string("MZ\0\0\x90", 5)));
  const std::string files = path("cut.rtf") + " " + path("program.txt") + " " + path("missing.txt");
  // CUT, PROGRAM and MISSING stand for paths known only at run time. The system's own reason, No
  // such file or directory, is expected in English even in the Russian rows.
  const struct {
    const char* locale;
    const char* expected;
  } cases[] = {
      {"LANG=C",
       "lectorel-convert: repaired CUT: a file cut short\n"
       "lectorel-convert: cannot convert PROGRAM: not a text file\n"
       "lectorel-convert: cannot read MISSING: No such file or directory\n"},
      {"LANG=ru_RU.UTF-8",
       "lectorel-convert: исправлено в CUT: оборванный файл\n"
       "lectorel-convert: не удаётся преобразовать PROGRAM: это не текстовый файл\n"
       "lectorel-convert: не удаётся прочитать MISSING: No such file or directory\n"},
      {"LANG=C LC_MESSAGES=ru_RU.UTF-8",
       "lectorel-convert: исправлено в CUT: оборванный файл\n"
       "lectorel-convert: не удаётся преобразовать PROGRAM: это не текстовый файл\n"
       "lectorel-convert: не удаётся прочитать MISSING: No such file or directory\n"},
      {"LANG=ru_RU.UTF-8 LC_ALL=C",
       "lectorel-convert: repaired CUT: a file cut short\n"
       "lectorel-convert: cannot convert PROGRAM: not a text file\n"
       "lectorel-convert: cannot read MISSING: No such file or directory\n"},
  };
  for (const auto& c : cases) {
    std::string expected = c.expected;
    // Each placeholder occurs once in every expected text, so replacing the first match is enough.
    for (const auto& [name, file] :
         {std::pair{"CUT", "cut.rtf"}, {"PROGRAM", "program.txt"}, {"MISSING", "missing.txt"}})
      expected.replace(expected.find(name), std::string_view(name).size(), path(file));
    const Run r = run(c.locale, "page -j 1 " + files);
    // The status speaks for the whole run: it is 2 although the first file was only repaired.
    EXPECT_EQ(r.status, 2) << c.locale;
    EXPECT_EQ(r.err, expected) << c.locale;
  }
}

TEST_F(ConverterLanguage, UsageAndHelpFollowTheLocale) {
  // One name where two are needed is a usage error. Only the start of the message is compared, as
  // the usage text goes on after it.
  const Run english = run("LANG=C", "export only-one.rtf");
  EXPECT_EQ(english.status, 2);
  EXPECT_TRUE(
      english.err.starts_with("lectorel-convert: expected two file names\nusage: lectorel-convert export"))
      << english.err;
  const Run russian = run("LANG=ru_RU.UTF-8", "export only-one.rtf");
  EXPECT_EQ(russian.status, 2);
  EXPECT_TRUE(russian.err.starts_with(
      "lectorel-convert: нужны два имени файлов\nиспользование: lectorel-convert export"))
      << russian.err;
  const Run help = run("LANG=ru_RU.UTF-8", "--help");
  EXPECT_EQ(help.status, 0);
  // Help that was asked for goes to standard output with status 0, unlike the usage shown after an
  // error.
  EXPECT_NE(help.out.find("\nКод завершения: 0 — успех;"), std::string::npos) << help.out;
  EXPECT_EQ(run("LANG=C", "--help").out.find("Код"), std::string::npos);
}

// The program's own words stay as they are in every language.
TEST_F(ConverterLanguage, TheRefusalOfAForeignPageIsTheSameInBothLanguages) {
  for (const char* locale : {"LANG=C", "LANG=ru_RU.UTF-8"}) {
    const Run r = run(locale, "import " + lectorel::testing::testDataPath("cli/not-a-page.htm").string() +
                                  " " + path("x.rtf"));
    // Status 3 sets this refusal apart from the 2 given for usage errors and unreadable files.
    EXPECT_EQ(r.status, 3) << locale;
    EXPECT_EQ(r.err, "Это не формат Lectorel\n") << locale;
  }
}

TEST_F(ConverterLanguage, VersionIsTheProductsAsTheWindowProgramPrintsIt) {
  // The expected text is built from default settings, so a new version number needs no change
  // here.
  const Settings settings;
  for (const char* locale : {"LANG=C", "LANG=ru_RU.UTF-8"}) {
    const Run r = run(locale, "--version");
    EXPECT_EQ(r.status, 0) << locale;
    EXPECT_EQ(r.out, settings.productName + " " + settings.productVersion + "\n") << locale;
    EXPECT_EQ(r.err, "");
  }
}

}  // namespace
