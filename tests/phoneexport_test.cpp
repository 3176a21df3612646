#include "phoneexport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <vector>

#include "cp1251.h"
#include "fileio.h"
#include "textreplace.h"

namespace {

using phonepage::CREATEBODY;
using phonepage::RTF2TXT;
using phonepage::TRANSTEG;

std::string readData(const std::string& name) {
  return phonepage::readWholeFile(std::string(LECTOREL_TEST_DATA) + "/convert/" + name).bytes;
}

const std::string kHeader =
    "<html><head>\r\n"
    "<META http-equiv=Content-Type content=\"text/html; charset=utf-8\">\r\n"
    "<META content=\"Lectorel v1.1\" name=\"GENERATOR\">\r\n"
    "<META content=\"For mobile telephone\" name=\"DESCRIPTION\"></head>\r\n";

// The rules as plain whole-text passes, one per row: slow, but plainly right.
std::string referenceBody(std::string_view text, const Settings& s) {
  std::string body;
  const std::size_t at = text.find("\\viewkind4");
  if (at != std::string_view::npos) {
    body = text.substr(at + 10);
  } else if (text.size() > 9) {
    std::size_t from = 9;
    while (from < text.size() && (static_cast<unsigned char>(text[from]) & 0xC0) == 0x80) ++from;
    body = text.substr(from);
  }
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"\\uc1", ""},   {"\\pard", ""},   {"\\f0", ""},   {"\\f1", ""},        {"\\f2", ""},
      {"\\cf0", ""},   {"\\cf1", ""},    {"\\cf2", ""},  {"\\par", ""},       {"\\b0", "</b>"},
      {"\\b", "<b>"},  {"\\ulnone", "</u>"}, {"\\ul", "<u>"}, {"\\tab", "        "}, {"}", ""},
      {phonepage::sizeControlWord(s.ASIZEFONT[0]), "<big>"},
      {phonepage::sizeControlWord(s.ASIZEFONT[1]), "</big></small>"},
      {phonepage::sizeControlWord(s.ASIZEFONT[2]), "<small>"},
  };
  for (const auto& [from, to] : rows) body = phonepage::replaceAll(body, from, to);
  return body;
}

std::string preBlock(const std::string& page) {
  const std::size_t start = page.find("<pre>");
  const std::size_t end = page.rfind("</pre></body></html>");
  if (start == std::string::npos || end == std::string::npos) return "<missing>";
  return page.substr(start + 5, end - start - 5);
}

TEST(PhoneExport, WorkedExampleGivesGoldenPage) {
  EXPECT_EQ(phonepage::exportPage(readData("example.rtf"), Settings{}), readData("example.htm"));
}

TEST(PhoneExport, WorkedExampleGivesGoldenSmartphonePage) {
  const std::string rtf = readData("example.rtf");
  const std::string golden = readData("example.smartphone.htm");
  EXPECT_EQ(phonepage::exportPage(rtf, Settings{}, phonepage::PageKind::Smartphone), golden);
  EXPECT_EQ(phonepage::exportPage(rtf, Settings{}, 7, phonepage::PageKind::Smartphone), golden);
  // Without "\viewkind4" the page comes from the whole-text steps; the header is the same.
  const std::string bare = phonepage::exportPage("", Settings{}, phonepage::PageKind::Smartphone);
  EXPECT_EQ(bare.substr(0, bare.find("<body")), golden.substr(0, golden.find("<body")));
}

TEST(PhoneExport, DropsOneTrailingCtrlZ) {
  const std::string rtf = readData("example.rtf");
  EXPECT_EQ(phonepage::exportPage(rtf + "\x1A", Settings{}), readData("example.htm"));
  EXPECT_EQ(preBlock(phonepage::exportPage("123456789\\viewkind4x\x1A\x1A", Settings{})), "x\x1A");
}

TEST(PhoneExport, EmptyWorkingFileGivesEmptyPage) {
  EXPECT_EQ(phonepage::exportPage("", Settings{}),
            kHeader + "<body text=\"#000000\" bgcolor=\"#D4D0C8\" >\r\n<pre></pre></body></html>");
}

TEST(PhoneExport, HeaderAndBackgroundComeFromSettings) {
  Settings s;
  s.CNAMEAPP = "Лектор";
  s.CVER = "v2";
  s.AFONCLR = {0, 0, 0};
  const std::string page = phonepage::exportPage("", s);
  EXPECT_NE(page.find("<META content=\"Лектор v2\" name=\"GENERATOR\">\r\n"), std::string::npos);
  EXPECT_NE(page.find("bgcolor=\"#000000\""), std::string::npos);
}

struct EscapeCase {
  const char* name;
  std::string rtf;
  std::string expected;
};

TEST(Rtf2Txt, EscapeTable) {
  const EscapeCase cases[] = {
      {"letter", "\\'cf", "\xCF"},
      {"yo small and capital", "\\'b8\\'a8", "\xB8\xA8"},
      {"numero", "\\'b9", "\xB9"},
      {"quotes, dash, ellipsis, no-break space", "\\'ab\\'bb\\'97\\'85\\'a0", "\xAB\xBB\x97\x85\xA0"},
      {"unassigned code stays as written", "\\'98", "\\'98"},
      {"upper-case digits stay", "\\'CF\\'Cf", "\\'CF\\'Cf"},
      {"codes below 0x80 stay", "\\'7e\\'41", "\\'7e\\'41"},
      {"cut-off escape stays", "a\\'c", "a\\'c"},
      {"typed backslash before an escape", "\\\\'cf", "\\\xCF"},
      {"escape of an escape", "\\'\\'cf", "\\'\xCF"},
      {"plain text", "abc \\b x", "abc \\b x"},
  };
  for (const auto& c : cases) EXPECT_EQ(RTF2TXT(c.rtf), c.expected) << c.name;
}

TEST(Rtf2Txt, EveryAssignedUpperCodeBecomesItsByte) {
  static constexpr char kHex[] = "0123456789abcdef";
  for (int code = 0x80; code <= 0xFF; ++code) {
    const std::string escape = std::string("\\'") + kHex[code / 16] + kHex[code % 16];
    const std::string expected = code == 0x98 ? escape : std::string(1, static_cast<char>(code));
    EXPECT_EQ(RTF2TXT(escape), expected) << escape;
  }
}

struct BodyCase {
  const char* name;
  std::string rtf;
  std::string textColour;
};

TEST(CreateBody, TextColour) {
  const BodyCase cases[] = {
      {"no colour table", "{\\rtf1 text}", "000000"},
      {"one colour", "{\\colortbl ;\\red128\\green0\\blue0;}\r\n", "800000"},
      {"first of two colours", "{\\colortbl ;\\red0\\green0\\blue255;\\red255\\green0\\blue0;}\r\n", "0000FF"},
      {"table end without CR LF", "{\\colortbl ;\\red128\\green0\\blue0;}\\viewkind4", "000000"},
      {"table end only before the table", ";}\r\n{\\colortbl ;\\red128\\green0\\blue0;}\r\n", "000000"},
      {"table end later in the text", "{\\colortbl ;\\red1\\green2\\blue3;} x;}\r\n", "010203"},
      {"white", "{\\colortbl ;\\red255\\green255\\blue255;}\r\n", "FFFFFF"},
      {"value above 255 keeps its first two hex digits", "{\\colortbl ;\\red256\\green4095\\blue65535;}\r\n", "10FFFF"},
      {"missing components are zero", "{\\colortbl ;\\red7;}\r\n", "070000"},
      {"empty table", "{\\colortbl ;;}\r\n", "000000"},
      {"leading spaces before digits", "{\\colortbl ;\\red 17\\green x\\blue;}\r\n", "110000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CREATEBODY(c.rtf, Rgb{212, 208, 200}),
              "<body text=\"#" + c.textColour + "\" bgcolor=\"#D4D0C8\" >\r\n")
        << c.name;
  }
}

TEST(CreateBody, Background) {
  EXPECT_EQ(CREATEBODY("", Rgb{0, 0, 0}), "<body text=\"#000000\" bgcolor=\"#000000\" >\r\n");
  EXPECT_EQ(CREATEBODY("", Rgb{255, 128, 5}), "<body text=\"#000000\" bgcolor=\"#FF8005\" >\r\n");
}

TEST(TwoHexDigits, Table) {
  const std::pair<unsigned long long, const char*> cases[] = {
      {0, "00"}, {5, "05"}, {16, "10"}, {212, "D4"}, {255, "FF"}, {256, "10"}, {4095, "FF"}, {0xABCDEF, "AB"},
  };
  for (const auto& [value, digits] : cases) EXPECT_EQ(phonepage::twoHexDigits(value), digits) << value;
}

TEST(SizeControlWord, RightAlignedFieldOfTwo) {
  EXPECT_EQ(phonepage::sizeControlWord(12), "\\fs24");
  EXPECT_EQ(phonepage::sizeControlWord(4), "\\fs 8");
  EXPECT_EQ(phonepage::sizeControlWord(50), "\\fs100");
}

struct BodyTextCase {
  const char* name;
  std::string afterViewKind;
  std::string expected;
};

TEST(Transteg, ControlWordsAndTypedText) {
  const BodyTextCase cases[] = {
      {"unknown control words stay with their space", "\\lang1049 \\i x\\fs20 y\\highlight1 z",
       "\\lang1049 \\i x\\fs20 y\\highlight1 z"},
      {"row text also starts longer words", "\\cf12 \\bin \\pardeftab", "2 <b>in eftab"},
      {"typed backslash", "a\\\\b", "a\\<b>"},
      {"typed braces", "\\{x\\}", "\\{x\\"},
      {"every closing brace is removed", "{a}}", "{a"},
      {"markup characters pass unescaped", "<p> & </p>", "<p> & </p>"},
      {"tab gives eight spaces", "\\tab x", "         x"},
      {"sizes", "\\fs24 a\\fs18 b\\fs16 c", "<big> a</big></small> b<small> c"},
      {"underline", "\\ul a\\ulnone b", "<u> a</u> b"},
      {"removal joins a later row", "\\p\\f0ar\\b\\f00x", "</b>x"},
      {"removal forms a size word", "\\fs2\\f14 x", "<big> x"},
      {"line ends pass", "a\\par\r\nb", "a\r\nb"},
      {"utf-8 letters pass", "\\b Привет\\b0 ", "<b> Привет</b> "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(preBlock(TRANSTEG("\\viewkind4" + c.afterViewKind, Settings{})), c.expected) << c.name;
  }
}

TEST(Transteg, WithoutViewKindDropsFirstNineBytes) {
  EXPECT_EQ(preBlock(TRANSTEG("{\\rtf1\\ansi x\\b y}", Settings{})), "si x<b> y");
  EXPECT_EQ(preBlock(TRANSTEG("123456789", Settings{})), "");
  EXPECT_EQ(preBlock(TRANSTEG("12345", Settings{})), "");
  EXPECT_EQ(preBlock(TRANSTEG("1234567890", Settings{})), "0");
}

TEST(Transteg, WithoutViewKindDropsTheRestOfACharacterTheCutSplits) {
  EXPECT_EQ(preBlock(TRANSTEG("12345678Яx", Settings{})), "x");
  EXPECT_EQ(preBlock(TRANSTEG("1234567Яx", Settings{})), "x");
  EXPECT_EQ(preBlock(TRANSTEG("123456Я€x", Settings{})), "x");
  EXPECT_EQ(preBlock(TRANSTEG("123456789Яx", Settings{})), "Яx");
  EXPECT_EQ(preBlock(phonepage::exportPage("{\\rtf1\n{\\'fbplain", Settings{})), "plain");
}

TEST(Transteg, CutsAtFirstViewKindOnly) {
  EXPECT_EQ(preBlock(TRANSTEG("a\\viewkind4b\\viewkind4c", Settings{})), "b\\viewkind4c");
}

TEST(Transteg, PageEndsWithoutLineEndAndHasNoByteOrderMark) {
  const std::string page = TRANSTEG("\\viewkind4 x", Settings{});
  EXPECT_EQ(page.rfind("<html>", 0), 0u);
  EXPECT_TRUE(page.ends_with("</pre></body></html>"));
}

// Random texts over the bytes the rows are made of, so that rows meet, overlap
// and join in every way; the single-pass conversion must agree with the
// row-by-row passes exactly.
TEST(Transteg, AgreesWithRowByRowPassesOnRandomText) {
  const std::vector<std::string> pieces = {
      "\\", "\\", "\\", "p", "a", "r", "d", "f", "0", "1", "2", "b", "u", "l", "n", "o", "e", "c",
      "t", "s", "4", "8", "6", " ", "}", "{", "Я", "\r\n", "x", "9", "'", "\\fs", "\\par", "\\b",
      "\\ul", "\\f", "\\cf",
  };
  Settings odd;
  odd.ASIZEFONT = {4, 50, 9};  // "\fs 8" puts a space into a row
  std::mt19937 random(12345);
  for (int round = 0; round < 4000; ++round) {
    const Settings& s = round % 2 == 0 ? Settings{} : odd;
    std::string text = "\\viewkind4";
    const int length = static_cast<int>(random() % 60);
    for (int i = 0; i < length; ++i) text += pieces[random() % pieces.size()];
    ASSERT_EQ(preBlock(TRANSTEG(text, s)), referenceBody(text, s)) << text;
  }
}

TEST(Transteg, AgreesWithRowByRowPassesOnThirdPartyRtf) {
  const std::filesystem::path corpus = std::filesystem::path(LECTOREL_SHARED_DIR) / "corpus" / "rtf";
  if (!std::filesystem::exists(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(corpus)) {
    if (entry.path().extension() != ".rtf") continue;
    const std::string rtf = phonepage::readWholeFile(entry.path().string()).bytes;
    const std::string utf8 = cp1251::toUtf8(RTF2TXT(rtf));
    EXPECT_EQ(preBlock(TRANSTEG(utf8, Settings{})), referenceBody(utf8, Settings{})) << entry.path();
    ++files;
  }
  EXPECT_GT(files, 0);
}

// The export converts its input a chunk at a time; whatever the chunks, the
// page must be the one the steps give on the whole text.
std::string stepByStep(std::string_view rtf, const Settings& s) {
  if (!rtf.empty() && rtf.back() == '\x1A') rtf.remove_suffix(1);
  return TRANSTEG(cp1251::toUtf8(RTF2TXT(rtf)), s);
}

TEST(PhoneExport, ChunkedExportAgreesWithTheStepsOnRandomRtf) {
  const std::vector<std::string> pieces = {
      "\\", "\\", "\\'", "'", "c", "f", "b", "8", "0", "a", "p", "r", "d", "u", "l", "}", "{", " ",
      "\r\n", "\n", "\r", "\\par\r\n", "\\'cf", "\\'b8", "\\'98", "\\'CF", "\\fs24 ", "\\b0",
      "\\viewkind4", "{\\colortbl ;\\red1\\green2\\blue3;}\r\n", "{\\colortbl", ";}\r\n", ";}",
      "\\red9", "\x98", "\xCF", "\x1A",
  };
  Settings odd;
  odd.ASIZEFONT = {4, 50, 9};
  std::mt19937 random(4242);
  for (int round = 0; round < 3000; ++round) {
    const Settings& s = round % 3 == 0 ? odd : Settings{};
    std::string rtf;
    const int length = static_cast<int>(random() % 80);
    for (int i = 0; i < length; ++i) rtf += pieces[random() % pieces.size()];
    const std::string expected = stepByStep(rtf, s);
    for (std::size_t chunk : {1, 5, 64}) {
      ASSERT_EQ(phonepage::exportPage(rtf, s, chunk), expected) << chunk << ": " << ::testing::PrintToString(rtf);
    }
    ASSERT_EQ(phonepage::exportPage(rtf, s), expected);
  }
}

TEST(PhoneExport, ChunkedExportAgreesWithTheStepsOnThirdPartyRtf) {
  const std::filesystem::path corpus = std::filesystem::path(LECTOREL_SHARED_DIR) / "corpus" / "rtf";
  if (!std::filesystem::exists(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(corpus)) {
    if (entry.path().extension() != ".rtf") continue;
    const std::string rtf = phonepage::readWholeFile(entry.path().string()).bytes;
    const std::string expected = stepByStep(rtf, Settings{});
    EXPECT_EQ(phonepage::exportPage(rtf, Settings{}, 16), expected) << entry.path();
    EXPECT_EQ(phonepage::exportPage(rtf, Settings{}), expected) << entry.path();
  }
}

TEST(PagePath, Rule) {
  const std::pair<const char*, const char*> cases[] = {
      {"/texts/story.txt", "/texts/story.htm"},
      {"/texts/a.b.htm", "/texts/a.b.htm"},
      {"/texts/story.", "/texts/story.htm"},
      {"story.rtf", "story.htm"},
      {"/texts/story", "/texts/story.htm"},          // no extension: appended
      {"/my.texts/story", "/my.texts/story.htm"},    // a dot in a folder is not an extension
      {"/texts/.txt", "/texts/.htm"},
  };
  for (const auto& [name, page] : cases) EXPECT_EQ(phonepage::pagePath(name), page) << name;
}

} // namespace
