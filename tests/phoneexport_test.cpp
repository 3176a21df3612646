/*
 * Checks the phone page built from RTF text, mostly by comparing exact strings. A page starts with
 * a fixed header, then a body line whose text colour comes from the RTF's colour table, then the
 * text in one pre block. The colour table is read even though it stands ahead of the point where
 * the text is cut, so the body line and the block depend on different parts of the input. Two
 * tests compare whole pages with stored ones; the rest feed small inputs through tables of cases
 * and share no state.
 */
#include "phoneexport.h"

#include <gtest/gtest.h>

#include "fileio.h"
#include "testdata.h"

namespace {

using lectorel::testing::testData;

using phonepage::bodyTagLine;

// Everything up to the body line, with the product name and version that default Settings give.
// Line ends are CR LF and count in the comparison.
const std::string kHeader =
    "<html><head>\r\n"
    "<META http-equiv=Content-Type content=\"text/html; charset=utf-8\">\r\n"
    "<META content=\"Lectorel v1.1\" name=\"GENERATOR\">\r\n"
    "<META content=\"For mobile telephone\" name=\"DESCRIPTION\"></head>\r\n";

// Takes what lies between the first opening tag and the last closing tail; 5 is the length of
// "<pre>". For "<pre>x</pre></body></html>" start is 0 and end is 6, so 6 - 0 - 5 = 1 character is
// returned. A page without either mark gives "<missing>", which no case expects, so the comparison
// fails instead of computing with npos.
std::string preBlock(const std::string& page) {
  const std::size_t start = page.find("<pre>");
  const std::size_t end = page.rfind("</pre></body></html>");
  if (start == std::string::npos || end == std::string::npos) return "<missing>";
  return page.substr(start + 5, end - start - 5);
}

TEST(PhoneExport, WorkedExampleGivesGoldenPage) {
  EXPECT_TRUE(lectorel::testing::matchesGolden(
      phonepage::exportPage(testData("convert/example.rtf"), Settings{}), "convert/example.htm"));
}

TEST(PhoneExport, WorkedExampleGivesGoldenSmartphonePage) {
  const std::string rtf = testData("convert/example.rtf");
  const std::string golden = testData("convert/example.smartphone.htm");
  EXPECT_TRUE(lectorel::testing::matchesGolden(
      phonepage::exportPage(rtf, Settings{}, phonepage::PageKind::Smartphone),
      "convert/example.smartphone.htm"));
  // Without "\viewkind4" the header is the same.
  const std::string bare = phonepage::exportPage("", Settings{}, phonepage::PageKind::Smartphone);
  // Only the part before the body tag is compared, because an empty text shares neither colour nor
  // block with the example.
  EXPECT_EQ(bare.substr(0, bare.find("<body")), golden.substr(0, golden.find("<body")));
}

TEST(PhoneExport, DropsOneTrailingCtrlZ) {
  const std::string rtf = testData("convert/example.rtf");
  EXPECT_TRUE(lectorel::testing::matchesGolden(phonepage::exportPage(rtf + "\x1A", Settings{}),
                                               "convert/example.htm"));
  EXPECT_EQ(preBlock(phonepage::exportPage("123456789\\viewkind4x\x1A\x1A", Settings{})),
            "x\x1A");  // the one before is text
}

TEST(PhoneExport, EmptyWorkingFileGivesEmptyPage) {
  EXPECT_EQ(phonepage::exportPage("", Settings{}),
            kHeader + "<body text=\"#000000\" bgcolor=\"#D4D0C8\" >\r\n<pre></pre></body></html>");
}

// Name and version are joined by one space in the GENERATOR line, and the Cyrillic name must
// arrive unchanged.
TEST(PhoneExport, HeaderAndBackgroundComeFromSettings) {
  Settings s;
  s.productName = "Лектор";
  s.productVersion = "v2";
  s.pageBackground = {0, 0, 0};
  const std::string page = phonepage::exportPage("", s);
  EXPECT_NE(page.find("<META content=\"Лектор v2\" name=\"GENERATOR\">\r\n"), std::string::npos);
  EXPECT_NE(page.find("bgcolor=\"#000000\""), std::string::npos);
}

// textColour is six hex digits without the "#", which the loop adds.
struct BodyCase {
  const char* name;
  std::string rtf;
  std::string textColour;
};

// The colour is the first entry after the table's leading ";", and it counts only if ";}" with CR
// LF follows somewhere after the table's start; otherwise the text is black. Components that are
// absent or not numeric become 00. Large values are cut, not clamped: 256 is hex 100 and gives 10,
// 4095 is FFF and gives FF.
TEST(CreateBody, TextColour) {
  const BodyCase cases[] = {
      {"no colour table", "{\\rtf1 text}", "000000"},
      {"one colour", "{\\colortbl ;\\red128\\green0\\blue0;}\r\n", "800000"},
      {"first of two colours", "{\\colortbl ;\\red0\\green0\\blue255;\\red255\\green0\\blue0;}\r\n",
       "0000FF"},
      {"table end without CR LF", "{\\colortbl ;\\red128\\green0\\blue0;}\\viewkind4", "000000"},
      {"table end only before the table", ";}\r\n{\\colortbl ;\\red128\\green0\\blue0;}\r\n", "000000"},
      {"table end later in the text", "{\\colortbl ;\\red1\\green2\\blue3;} x;}\r\n", "010203"},
      {"white", "{\\colortbl ;\\red255\\green255\\blue255;}\r\n", "FFFFFF"},
      {"value above 255 keeps its first two hex digits", "{\\colortbl ;\\red256\\green4095\\blue65535;}\r\n",
       "10FFFF"},
      {"missing components are zero", "{\\colortbl ;\\red7;}\r\n", "070000"},
      {"empty table", "{\\colortbl ;;}\r\n", "000000"},
      {"leading spaces before digits", "{\\colortbl ;\\red 17\\green x\\blue;}\r\n", "110000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(bodyTagLine(c.rtf, Rgb{212, 208, 200}),
              "<body text=\"#" + c.textColour + "\" bgcolor=\"#D4D0C8\" >\r\n")
        << c.name;
  }
}

TEST(CreateBody, Background) {
  EXPECT_EQ(bodyTagLine("", Rgb{0, 0, 0}), "<body text=\"#000000\" bgcolor=\"#000000\" >\r\n");
  EXPECT_EQ(bodyTagLine("", Rgb{255, 128, 5}), "<body text=\"#000000\" bgcolor=\"#FF8005\" >\r\n");
}

// Short values are padded with a zero on the left, and long ones keep their leading digits, not
// the low byte: 256 is hex 100 and gives "10", the same as 16.
TEST(TwoHexDigits, Table) {
  const std::pair<unsigned long long, const char*> cases[] = {
      {0, "00"}, {5, "05"}, {16, "10"}, {212, "D4"}, {255, "FF"}, {256, "10"}, {4095, "FF"}, {0xABCDEF, "AB"},
  };
  for (const auto& [value, digits] : cases) EXPECT_EQ(phonepage::twoHexDigits(value), digits) << value;
}

// The number is twice the size, as RTF counts fonts in half points. 4 gives 8, padded with a space
// to two places; 50 gives 100, which is wider than the field and is not cut.
TEST(SizeControlWord, RightAlignedFieldOfTwo) {
  EXPECT_EQ(phonepage::sizeControlWord(12), "\\fs24");
  EXPECT_EQ(phonepage::sizeControlWord(4), "\\fs 8");
  EXPECT_EQ(phonepage::sizeControlWord(50), "\\fs100");
}

TEST(PhoneExport, CutsAfterViewKindAndTheSpaceThatEndsIt) {
  const std::pair<std::string, std::string> cases[] = {
      {"{\\rtf1 a\\viewkind4 \\b x", "<b>x"},
      {"{\\rtf1 a\\viewkind4  x", " x"},  // one space is the delimiter, the next is text
      {"{\\rtf1 a\\viewkind4\\uc1 x", "x"},
      {"a\\viewkind4b\\viewkind4 c", "bc"},  // the first one only; a later one is a word like any
      {"\\viewkind4", ""},
  };
  for (const auto& [rtf, block] : cases)
    EXPECT_EQ(preBlock(phonepage::exportPage(rtf, Settings{})), block) << rtf;
}

// The cut is made on the raw bytes before any RTF is read, so it may split a control word: "\ansi"
// leaves "si" as text. Input of nine bytes or fewer leaves nothing. Byte CF is the letter "П" in
// the text's code page and is written as UTF-8 when it survives the cut.
TEST(PhoneExport, WithoutViewKindDropsTheFirstNineBytes) {
  const std::pair<std::string, std::string> cases[] = {
      {"{\\rtf1\\ansi x\\b y}", "si x<b>y"},  // "{\rtf1\an" goes
      {"123456789", ""},
      {"12345", ""},
      {"1234567890", "0"},
      {"12345678\xCFx", "x"},  // bytes, not characters: the cut takes the letter's byte
      {"123456789\xCFx", "Пx"},
  };
  for (const auto& [rtf, block] : cases)
    EXPECT_EQ(preBlock(phonepage::exportPage(rtf, Settings{})), block) << rtf;
}

TEST(PhoneExport, ColourTableIsReadWithItsEscapes) {
  // The body line still reads the text with the escape step done, so escapes
  // ahead of the table cannot move it.
  const std::string rtf =
      "{\\rtf1{\\fonttbl{\\f0 \\'cf\\'f0;}}\r\n{\\colortbl ;\\red0\\green128\\blue0;}\r\n\\viewkind4 x";
  // The searched string runs from the body line into the block, so it also proves that nothing of
  // the font or colour table leaks into the text.
  EXPECT_NE(phonepage::exportPage(rtf, Settings{})
                .find("<body text=\"#008000\" bgcolor=\"#D4D0C8\" >\r\n<pre>x</pre>"),
            std::string::npos);
}

// What the document holds is what a browser shows: no character of it is markup.
TEST(PhoneExport, TextIsWrittenAsABrowserShowsIt) {
  // A backslash becomes "&#92;" only when an apostrophe and two lower-case hex digits follow it
  // directly on the page. Upper-case digits, a single digit, a space or a tag in between leave it
  // as it is. Of two backslashes before "'cf" only the second is replaced.
  const std::pair<std::string, std::string> cases[] = {
      {"a<b & c>", "a&lt;b &amp; c&gt;"},
      {"&lt;\\'26", "&amp;lt;&amp;"},
      {"\\\\'cf", "&#92;'cf"},  // a typed "\'cf" is no escape of an older page
      {"\\'5c'e0", "&#92;'e0"},
      {"\\\\\\\\'cf", "\\&#92;'cf"},
      {"\\\\'CF \\\\'c \\\\'cg \\\\ 'cf", "\\'CF \\'c \\'cg \\ 'cf"},
      {"\\\\\\b 'cf", "\\<b>'cf"},  // a tag parts them on the page too
      {"x\\\\", "x\\"},
  };
  // The prefix ends with its delimiting space, so the cut removes exactly the prefix and each case
  // starts at its own first character.
  for (const auto& [rtf, block] : cases)
    EXPECT_EQ(preBlock(phonepage::exportPage("\\viewkind4 " + rtf, Settings{})), block) << rtf;
}

// A browser drops the line end right after "<pre>": a document that begins with one gets one more.
TEST(PhoneExport, AFirstEmptyLineGetsOneMoreLineEnd) {
  // Two paragraph ends at the start give three line ends, one of them extra. An empty text gets
  // none.
  const std::pair<std::string, std::string> cases[] = {
      {"\\par x", "\r\n\r\nx"},    {"\\par\\par ", "\r\n\r\n\r\n"},
      {"\\b \\par x", "<b>\r\nx"},  // a tag first: the browser keeps the line end
      {"x\\par ", "x\r\n"},        {"", ""},
  };
  for (const auto& [rtf, block] : cases)
    EXPECT_EQ(preBlock(phonepage::exportPage("\\viewkind4 " + rtf, Settings{})), block) << rtf;
}

TEST(PhoneExport, PageEndsWithoutLineEndAndHasNoByteOrderMark) {
  const std::string page = phonepage::exportPage("\\viewkind4 x\\par\r\n}\r\n", Settings{});
  // Searching backwards from position 0 can match only at the very start, so a byte order mark
  // would make this fail.
  EXPECT_EQ(page.rfind("<html>", 0), 0u);
  EXPECT_TRUE(page.ends_with("x\r\n</pre></body></html>"));
}

// Only the part after the last dot of the file name is replaced, so "a.b.htm" keeps its "a.b". A
// dot that ends or begins the name counts too: "story." and ".txt" get "htm" after that dot.
TEST(PagePath, Rule) {
  const std::pair<const char*, const char*> cases[] = {
      {"/texts/story.txt", "/texts/story.htm"},
      {"/texts/a.b.htm", "/texts/a.b.htm"},
      {"/texts/story.", "/texts/story.htm"},
      {"story.rtf", "story.htm"},
      {"/texts/story", "/texts/story.htm"},        // no extension: appended
      {"/my.texts/story", "/my.texts/story.htm"},  // a dot in a folder is not an extension
      {"/texts/.txt", "/texts/.htm"},
  };
  for (const auto& [name, page] : cases) EXPECT_EQ(phonepage::pagePath(name), page) << name;
}

}  // namespace
