/*
 * Feeds byte strings to readers::readPlainTextFile and checks both the text and the encoding that
 * come back. Passing std::nullopt leaves the encoding for the reader to find, while passing one
 * forces it. Most of the Cyrillic input is made by iconv from UTF-8 literals, so the expected
 * characters do not rest on the project's own decoding. An outcome holds either a result or an
 * error, and two helpers unpack it so that a refusal fails a comparison instead of throwing.
 */
#include "plaintextfile.h"

#include <gtest/gtest.h>

#include "iconvtext.h"
#include "testdata.h"
#include "textdecoding.h"

namespace {

using codec::TextEncoding;
using lectorel::testing::iconvFromUtf8;

// The paragraphs of a document's text, each as UTF-16, checking that all is in the first format.
std::vector<std::u16string> paragraphsOf(const readers::ReadOutcome& outcome) {
  const auto* result = std::get_if<readers::ReadResult>(&outcome);
  // A refusal becomes one marker paragraph that equals no expected text here, so the failure
  // message itself tells that the file was refused.
  if (result == nullptr) return {u"(refused)"};
  std::vector<std::u16string> out;
  for (const doc::Paragraph& p : result->document.paragraphs) {
    std::u16string text;
    for (const doc::Run& run : p.runs) {
      EXPECT_EQ(run.format, doc::CharFormat{});
      text += run.text;
    }
    out.push_back(text);
  }
  return out;
}

// Empty for a refusal and also for a result that names no encoding, so by itself it does not tell
// the two apart.
std::optional<TextEncoding> encodingOf(const readers::ReadOutcome& outcome) {
  const auto* result = std::get_if<readers::ReadResult>(&outcome);
  return result == nullptr ? std::nullopt : result->encoding;
}

TEST(PlainTextFile, EveryEncodingReadsToTheSameLinesWithEachLineEnd) {
  const struct {
    TextEncoding encoding;
    const char* iconvName;
  } pages[] = {
      {TextEncoding::Utf8, "UTF-8"},           {TextEncoding::Utf16Le, "UTF-16LE"},
      {TextEncoding::Utf16Be, "UTF-16BE"},     {TextEncoding::Windows1251, "CP1251"},
      {TextEncoding::Koi8R, "KOI8-R"},         {TextEncoding::Cp866, "CP866"},
      {TextEncoding::Iso8859_5, "ISO-8859-5"}, {TextEncoding::MacCyrillic, "MACCYRILLIC"},
  };
  // The text has four line ends and so makes five paragraphs: the doubled end leaves the third one
  // empty, the closing end the fifth.
  const std::vector<std::u16string> expected = {u"Мороз и солнце; день чудесный!",
                                                u"Ещё ты дремлешь, друг прелестный", u"",
                                                u"Пора, красавица, проснись.", u""};
  for (const auto& page : pages) {
    // "\r\n" has to count once: taken as two ends, the doubled one would leave three empty
    // paragraphs instead of one.
    for (const char* end : {"\r\n", "\n", "\r"}) {
      const std::string text = std::string("Мороз и солнце; день чудесный!") + end +
                               "Ещё ты дремлешь, друг прелестный" + end + end + "Пора, красавица, проснись." +
                               end;
      const auto bytes = iconvFromUtf8(page.iconvName, text);
      // The skip leaves the whole test, so the encodings listed after the one iconv lacks are not
      // tried either.
      if (!bytes) GTEST_SKIP() << "iconv has no " << page.iconvName;
      const readers::ReadOutcome read = readers::readPlainTextFile(*bytes, std::nullopt);
      EXPECT_EQ(paragraphsOf(read), expected) << page.iconvName;
      EXPECT_EQ(encodingOf(read), page.encoding) << page.iconvName;
      // The same bytes again with the encoding told: finding it and being told it must lead to the
      // same text.
      EXPECT_EQ(paragraphsOf(readers::readPlainTextFile(*bytes, page.encoding)), expected) << page.iconvName;
    }
  }
}

TEST(PlainTextFile, NotepadsUnicodeWithItsMarkAndCrLfAsOneLineEnd) {
  // With the byte order in its name, iconv writes no mark, so FF FE is put in front by hand. The
  // mark serves to find the encoding and must not show up in the first paragraph.
  const std::string bytes = "\xFF\xFE" + *iconvFromUtf8("UTF-16LE", "Привет, мир!\r\nВторая\r\n");
  const readers::ReadOutcome read = readers::readPlainTextFile(bytes, std::nullopt);
  EXPECT_EQ(paragraphsOf(read), (std::vector<std::u16string>{u"Привет, мир!", u"Вторая", u""}));
  EXPECT_EQ(encodingOf(read), TextEncoding::Utf16Le);
}

TEST(PlainTextFile, AsciiAndEmptyFilesAreText) {
  EXPECT_EQ(paragraphsOf(readers::readPlainTextFile("fine", std::nullopt)),
            std::vector<std::u16string>{u"fine"});
  // An empty file gives nothing to judge by, and the answer is then Windows-1251 rather than a
  // refusal.
  EXPECT_EQ(encodingOf(readers::readPlainTextFile("", std::nullopt)), TextEncoding::Windows1251);
}

TEST(PlainTextFile, ANulByteMakesNoText) {
  std::string text = *iconvFromUtf8("CP1251", std::string(20, ' ') + "Двести букв");
  for (int i = 0; i < 20; ++i) text += *iconvFromUtf8("CP1251", "Букв десять");
  // In CP1251 the text is 31 + 20 * 11 = 251 bytes, so this puts a single NUL well inside
  // otherwise ordinary Russian text.
  text.insert(100, 1, '\0');
  EXPECT_EQ(std::get<readers::ReadError>(readers::readPlainTextFile(text, std::nullopt)),
            readers::ReadError::NotText);
  // Naming an encoding does not get round the NUL check: the error is the same as when the
  // encoding is to be found.
  EXPECT_EQ(std::get<readers::ReadError>(readers::readPlainTextFile(text, TextEncoding::Koi8R)),
            readers::ReadError::NotText);
  EXPECT_EQ(std::get<readers::ReadError>(readers::readPlainTextFile(text, TextEncoding::Utf8)),
            readers::ReadError::NotText);
}

TEST(PlainTextFile, ProgramsPicturesAndArchivesAreNoText) {
  // The views with NUL bytes need their lengths spelled out, since one made from a bare literal
  // would end at the first NUL. "ELF" is a literal of its own because its E would otherwise be
  // read as another hex digit of \x7F.
  const std::string_view files[] = {
      std::string_view("\x7F"
                       "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0\x3E\0",
                       20),
      std::string_view("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\x01\0", 20),
      std::string_view("PK\x03\x04\x14\0\0\0\x08\0", 10),
      std::string_view("\xFF\xD8\xFF\xE0\x01\x10JFIF\x01\x02\x01\x01\x2C\x01\x2C\x01\x01", 20),
      // Packed bytes without a single NUL: control bytes where a text has none.
      "\x9B\x13\xC7\x02\xE1\x7F\x88\x15\xFA\x03\x91\x1C\xD4\x06\xB2\x11\xEE\x0E\xA3\x17",
  };
  for (const std::string_view bytes : files) {
    // Any error will do here; which one is not pinned, unlike in the NUL test.
    EXPECT_TRUE(std::holds_alternative<readers::ReadError>(readers::readPlainTextFile(bytes, std::nullopt)))
        << bytes.substr(0, 4);
  }
}

TEST(PlainTextFile, AForcedEncodingIsTakenAsTold) {
  const std::string koi8 = *iconvFromUtf8("KOI8-R", "Привет, мир!");
  EXPECT_EQ(paragraphsOf(readers::readPlainTextFile(koi8, TextEncoding::Koi8R)),
            (std::vector<std::u16string>{u"Привет, мир!"}));
  // Nothing overrules the caller, even where the result is gibberish: П is byte F0 in KOI8-R, and
  // F0 is р in Windows-1251. The ASCII comma, space and exclamation mark come through unchanged.
  EXPECT_EQ(paragraphsOf(readers::readPlainTextFile(koi8, TextEncoding::Windows1251)),
            (std::vector<std::u16string>{u"рТЙЧЕФ, НЙТ!"}));
  EXPECT_EQ(encodingOf(readers::readPlainTextFile(koi8, TextEncoding::Windows1251)),
            TextEncoding::Windows1251);
}

TEST(PlainTextFile, AnOldTextEndingInCtrlZAndDosTablesAreText) {
  const std::string dos = *iconvFromUtf8("CP866",
                                         "Список книг, которые стоит прочитать летом, на даче или в "
                                         "поезде\r\n╔════════╗\r\n║ Ответ  ║\r\n╚════════╝\r\n");
  // The closing Ctrl+Z, the old DOS end-of-file sign, is dropped: the last paragraph expected
  // below is empty and does not hold U+001A.
  const readers::ReadOutcome read = readers::readPlainTextFile(dos + "\x1A", std::nullopt);
  // The table borders could mislead the search: ═ is byte CD in CP866, which is the letter Н in
  // Windows-1251.
  EXPECT_EQ(encodingOf(read), TextEncoding::Cp866);
  EXPECT_EQ(paragraphsOf(read),
            (std::vector<std::u16string>{u"Список книг, которые стоит прочитать летом, на даче или в поезде",
                                         u"╔════════╗", u"║ Ответ  ║", u"╚════════╝", u""}));
}

// The committed samples (tests/data/readers/make_samples.sh), each found in its own encoding.
TEST(PlainTextFile, TheSamplesReadInTheirOwnEncodings) {
  const struct {
    const char* file;
    TextEncoding encoding;
  } samples[] = {
      {"windows-1251.txt", TextEncoding::Windows1251},
      {"koi8-r.txt", TextEncoding::Koi8R},
      {"cp866.txt", TextEncoding::Cp866},
      {"iso-8859-5.txt", TextEncoding::Iso8859_5},
      {"mac-cyrillic.txt", TextEncoding::MacCyrillic},
      {"utf-8.txt", TextEncoding::Utf8},
      {"utf-8-bom.txt", TextEncoding::Utf8},
      {"utf-16le-bom.txt", TextEncoding::Utf16Le},
      {"utf-16le.txt", TextEncoding::Utf16Le},
      {"utf-16be-bom.txt", TextEncoding::Utf16Be},
      {"utf-16be.txt", TextEncoding::Utf16Be},
  };
  // One expected text serves the samples with and without a byte-order mark, so a mark left in the
  // first line would fail the comparison.
  const std::vector<std::u16string> poem = {u"Мороз и солнце; день чудесный!",
                                            u"Ещё ты дремлешь, друг прелестный,",
                                            u"Пора, красавица, проснись.", u""};
  for (const auto& sample : samples) {
    const readers::ReadOutcome read = readers::readPlainTextFile(
        lectorel::testing::testData(std::string("readers/") + sample.file), std::nullopt);
    EXPECT_EQ(encodingOf(read), sample.encoding) << sample.file;
    EXPECT_EQ(paragraphsOf(read), poem) << sample.file;
  }
  const readers::ReadOutcome ukrainian =
      readers::readPlainTextFile(lectorel::testing::testData("readers/koi8-u.txt"), std::nullopt);
  // KOI8-U differs from KOI8-R in a few codes, such as the letter і where KOI8-R has a box-drawing
  // character, so the Ukrainian letters have to decide between them.
  EXPECT_EQ(encodingOf(ukrainian), TextEncoding::Koi8U);
  EXPECT_EQ(paragraphsOf(ukrainian)[1], u"хрущі над вишнями гудуть, плугатарі з плугами йдуть.");
}

}  // namespace
