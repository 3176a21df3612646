/*
 * Reads exported pages back in two ways, with importPage into a document and with importPageAsRtf
 * into RTF text. Whole pages from the test data are compared with golden RTF. Small cases take a
 * shared path: pageWith wraps a block into a page, rtfOf imports it and blockRtf builds the RTF
 * expected. On the way rtfOf calls opensAsItsRtfReads, so these cases also fail when the two
 * imports disagree, even if the RTF alone is right.
 */
#include "pageimport.h"

#include <gtest/gtest.h>

#include "pagewriter.h"
#include "rtfreader.h"
#include "testdata.h"

namespace {

using lectorel::testing::testData;

using phonepage::importPage;
using phonepage::importPageAsRtf;

// The group opened here is left open; whoever appends to it must add the closing brace, as
// blockRtf does. The declared code page is Windows-1251, so expected strings can hold its letters
// as single raw bytes.
const std::string kRtfStart = "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049";

// The block comes straight after "<pre>", so a line end at its start is the one the import drops.
// The name "Lectorel" is what makes the page acceptable under default Settings.
std::string pageWith(const std::string& colours, const std::string& block) {
  return "<html><head>\r\n<META content=\"Lectorel v1.1\" name=\"GENERATOR\">\r\n<body " + colours +
         " >\r\n<pre>" + block + "</pre></body></html>";
}

// Black text matches the colour entry written out in blockRtf, so the two must change together.
// D4, D0, C8 are 212, 208, 200.
const std::string kBlack = "text=\"#000000\" bgcolor=\"#D4D0C8\"";

// The document a page opens as is the one its RTF reads as: the background, the kind and every
// character and format alike.
::testing::AssertionResult opensAsItsRtfReads(const std::string& page, const Settings& settings = {}) {
  const auto document = importPage(page, settings);
  const auto rtf = importPageAsRtf(page, settings);
  if (document.has_value() != rtf.has_value()) return ::testing::AssertionFailure() << "refused by one only";
  // Refusal by both counts as agreement, so success here does not say that the page was accepted.
  if (!document) return ::testing::AssertionSuccess();
  if (document->background != rtf->background) return ::testing::AssertionFailure() << "another background";
  if (document->kind != phonepage::pageKindOf(page)) return ::testing::AssertionFailure() << "another kind";
  // Comparing after reading leaves the spelling of the RTF open; that is held by the golden files
  // and by blockRtf.
  if (document->document != rtf::readRtf(rtf->rtf)) {
    return ::testing::AssertionFailure() << "another document than " << rtf->rtf << " reads as";
  }
  return ::testing::AssertionSuccess();
}

// EXPECT is used because gtest's ASSERT macros need a function returning void. A refusal therefore
// carries on and yields "<refused>", which can equal no blockRtf result, since those start with
// kRtfStart.
std::string rtfOf(const std::string& page) {
  EXPECT_TRUE(opensAsItsRtfReads(page)) << page;
  const auto result = importPageAsRtf(page, Settings{});
  return result ? result->rtf : "<refused>";
}

// The block follows "\cf1" with nothing between, so an expected text must bring its own delimiter
// where one is due. The lone semicolon is entry 0 of the table, which makes black entry 1.
std::string blockRtf(const std::string& block) {
  return kRtfStart + "{\\colortbl ;\\red0\\green0\\blue0;} \\cf1" + block + "}";
}

TEST(PhoneImport, WorkedExampleGivesGoldenRtf) {
  const auto result = importPageAsRtf(testData("convert/example.htm"), Settings{});
  ASSERT_TRUE(result.has_value());
  EXPECT_TRUE(lectorel::testing::matchesGolden(result->rtf, "convert/example.imported.rtf"));
  EXPECT_EQ(result->background, (Rgb{212, 208, 200}));
}

TEST(PhoneImport, BothKindsOfPageGiveTheSameDocument) {
  const auto classic = importPage(testData("convert/example.htm"), Settings{});
  const auto smartphone = importPage(testData("convert/example.smartphone.htm"), Settings{});
  ASSERT_TRUE(classic.has_value());
  ASSERT_TRUE(smartphone.has_value());
  EXPECT_EQ(classic->kind, phonepage::PageKind::Classic);
  EXPECT_EQ(smartphone->kind, phonepage::PageKind::Smartphone);
  EXPECT_TRUE(smartphone->document == classic->document);
  EXPECT_EQ(smartphone->background, (Rgb{212, 208, 200}));
  // The smartphone page is held to the classic page's golden file, so a change to that file must
  // suit both.
  const auto rtf = importPageAsRtf(testData("convert/example.smartphone.htm"), Settings{});
  ASSERT_TRUE(rtf.has_value());
  EXPECT_TRUE(lectorel::testing::matchesGolden(rtf->rtf, "convert/example.imported.rtf"));
}

// A smartphone page written before its block was set in a proportional font opens as today's.
TEST(PhoneImport, AnOlderSmartphonePageGivesTheSameDocument) {
  const std::string today = testData("convert/example.smartphone.htm");
  const std::string style = "<style>pre{font-family:sans-serif;line-height:1.4;white-space:pre-wrap;";
  // Guards the replace below: without this style in the page, find would return npos and replace
  // would throw std::out_of_range.
  ASSERT_NE(today.find(style), std::string::npos);
  std::string older = today;
  older.replace(older.find(style), style.size(), "<style>pre{white-space:pre-wrap;");
  const auto result = importPage(older, Settings{});
  const auto current = importPage(today, Settings{});
  ASSERT_TRUE(result.has_value());
  ASSERT_TRUE(current.has_value());
  EXPECT_EQ(result->kind, phonepage::PageKind::Smartphone);
  EXPECT_TRUE(result->document == current->document);
  EXPECT_EQ(result->background, (Rgb{212, 208, 200}));
  const auto rtf = importPageAsRtf(older, Settings{});
  ASSERT_TRUE(rtf.has_value());
  EXPECT_TRUE(lectorel::testing::matchesGolden(rtf->rtf, "convert/example.imported.rtf"));
}

TEST(PhoneImport, PageWithEscapedLettersImportsAsBefore) {
  const auto result = importPageAsRtf(testData("convert/legacy-escaped.htm"), Settings{});
  ASSERT_TRUE(result.has_value());
  EXPECT_TRUE(lectorel::testing::matchesGolden(result->rtf, "convert/legacy-escaped.imported.rtf"));
}

TEST(PhoneImport, HostilePageGivesGoldenRtf) {
  const auto result = importPageAsRtf(testData("convert/hostile.htm"), Settings{});
  ASSERT_TRUE(result.has_value());
  EXPECT_TRUE(lectorel::testing::matchesGolden(result->rtf, "convert/hostile.imported.rtf"));
}

// Every page of the suites' data opens as the document its RTF reads as.
TEST(PhoneImport, PagesOpenAsTheirRtfReads) {
  for (const char* page :
       {"convert/example.htm", "convert/example.smartphone.htm", "convert/legacy-escaped.htm",
        "convert/hostile.htm", "convert/groups.htm", "cli/story.htm", "app/story.htm",
        "fuzz-regressions/import/name-swallowed-by-sequence.htm"}) {
    EXPECT_TRUE(opensAsItsRtfReads(testData(page))) << page;
  }
}

// Bytes that are no UTF-8 are read as the pages' first readers read them, by both imports.
TEST(PhoneImport, BytesThatAreNoUtf8) {
  // Some literals are split so that a hex escape ends where it should: in "\xBCb" the letter b
  // would be taken as another hex digit.
  const std::string blocks[] = {
      "\xC3<b>x",  // a byte other than a continuation inside a sequence is skipped
      "\xC0\xBC"
      "b>x",  // an overlong "<" is one
      "\xE0\x80\x8D\x8A"
      "a",                     // an overlong CR
      "a\xE2\x86",             // a sequence cut short at the end
      "\xBF\xFF\xFE",          // stray bytes
      "\xED\xBF\xBF",          // a surrogate
      "&#9;\t\x01\x1F\x7F",    // a tab stays, control characters go
      "\\'09\\'0a\\'98\\'ff",  // escapes of a tab, a line feed, the unassigned byte and я
  };
  for (const std::string& block : blocks) EXPECT_TRUE(opensAsItsRtfReads(pageWith(kBlack, block))) << block;
  EXPECT_TRUE(opensAsItsRtfReads("Lectorel\xC3<pre>x</pre>"));
}

TEST(PhoneImport, TheDocumentOfAPage) {
  const auto page = importPage(pageWith("text=\"#800000\" bgcolor=\"#FFFFFF\"",
                                        "<big>Глава</big></small>\r\n<b>a</b>&lt;\\'b8\r\n<small>мелко\r\n"),
                               Settings{});
  ASSERT_TRUE(page.has_value());
  EXPECT_EQ(page->background, (Rgb{255, 255, 255}));
  doc::CharFormat plain;
  plain.color = {128, 0, 0};
  doc::CharFormat large = plain, bold = plain, small = plain;
  large.halfPoints = 24;
  bold.bold = true;
  small.halfPoints = 16;
  // "</big></small>" returns to medium before the first line end, so that paragraph ends plain.
  // The entity "&lt;" and the escape "\'b8" share a format and join into one run. "<small>" is
  // never closed, so the last paragraph ends small, and the final line end opens no fourth
  // paragraph.
  const doc::Document expected{{
      doc::Paragraph{{doc::Run{u"Глава", large}}, plain},
      doc::Paragraph{{doc::Run{u"a", bold}, doc::Run{u"<ё", plain}}, plain},
      doc::Paragraph{{doc::Run{u"мелко", small}}, small},
  }};
  EXPECT_TRUE(page->document == expected);
}

// Positions of the colours count characters, whatever their bytes or their UTF-16.
TEST(PhoneImport, ColoursStandAtCharactersNotBytes) {
  // An emoji and a two-byte letter stand where the opening quotes would. The digits are found at a
  // fixed count of characters from the attribute, so counting bytes would miss FF8000, which is
  // 255, 128, 0.
  const std::string page = "Lectorel <body text=\U0001F600#FF8000\" bgcolor=ё#00FF00 ><pre>x</pre>";
  const phonepage::PageColours colours = phonepage::pageColours(page);
  EXPECT_EQ(colours.text, (Rgb{255, 128, 0}));
  EXPECT_EQ(colours.background, (Rgb{0, 255, 0}));
  EXPECT_TRUE(opensAsItsRtfReads(page));
  // Without "text=" the digits are taken after six characters, here 24 bytes or 12 UTF-16 units:
  // 0x12, 0x34, 0x56 give 18, 52, 86.
  EXPECT_EQ(phonepage::pageColours("😀😀😀😀😀😀123456").text, (Rgb{18, 52, 86}));
}

TEST(PhoneImport, RefusesWhatIsNotAPage) {
  const std::string refused[] = {
      "",
      "<html><body><pre>hello</pre></body></html>",
      pageWith(kBlack, "x").replace(pageWith(kBlack, "x").find("Lectorel"), 8, "LECTOREL"),
  };
  for (const auto& page : refused) EXPECT_FALSE(importPage(page, Settings{}).has_value()) << page;
  // The name alone is enough; neither tags nor a block are required.
  EXPECT_TRUE(importPage("Lectorel", Settings{}).has_value());
}

TEST(PhoneImport, ProductNameComesFromSettings) {
  Settings s;
  s.productName = "Лектор";
  EXPECT_FALSE(importPage(pageWith(kBlack, "x"), s).has_value());
  EXPECT_TRUE(importPage("<META content=\"Лектор v1\">", s).has_value());
}

// A page and the colours due from it. colourTable is the entry without its semicolon, and channels
// may be negative.
struct ColourCase {
  const char* name;
  std::string page;
  std::string colourTable;
  Rgb background;
};

TEST(PhoneImport, Colours) {
  const std::string head = "<html><head>Lectorel";
  // An unrecognised digit counts as -1, so "ff" is -1 * 16 - 1 = -17. In the page without
  // attributes the text colour falls on the six characters of "<head>", none of them an upper-case
  // hex digit, so each pair gives -17.
  const ColourCase cases[] = {
      {"upper-case digits",
       pageWith("text=\"#FF8000\" bgcolor=\"#D4D0C8\"", ""),
       "\\red255\\green128\\blue0",
       {212, 208, 200}},
      {"lower-case digits count as -1",
       pageWith("text=\"#ffffff\" bgcolor=\"#00ff00\"", ""),
       "\\red-17\\green-17\\blue-17",
       {0, -17, 0}},
      {"no attributes: fixed positions",
       head + "<pre>x</pre>",
       "\\red-17\\green-17\\blue-17",
       {-17, -17, -17}},
      {"text too short for a colour", "Lectorel", "\\red-17\\green0\\blue-17", {0, 0, 0}},
  };
  for (const auto& c : cases) {
    const auto result = importPageAsRtf(c.page, Settings{});
    ASSERT_TRUE(result.has_value()) << c.name;
    EXPECT_NE(result->rtf.find("{\\colortbl ;" + c.colourTable + ";} \\cf1"), std::string::npos)
        << c.name << ": " << result->rtf;
    EXPECT_EQ(result->background, c.background) << c.name;
    EXPECT_EQ(phonepage::pageColours(c.page).background, c.background) << c.name;
    EXPECT_TRUE(opensAsItsRtfReads(c.page)) << c.name;
  }
}

// Blanks are cut off first, then the value is 16 times the first digit plus the second: "D4" is 13
// * 16 + 4 = 212 and "G1" is -16 + 1 = -15. "D " is 13, not 208, because one digit is left.
TEST(PageHexValue, Table) {
  const std::pair<const char*, int> cases[] = {
      {"D4", 212}, {"00", 0},  {"FF", 255}, {"ff", -17}, {"0f", -1},  {"f0", -16},
      {" D", 13},  {"D ", 13}, {"\tA", 10}, {"", 0},     {"G1", -15}, {"  ", 0},
  };
  for (const auto& [digits, value] : cases) EXPECT_EQ(phonepage::pageHexValue(digits), value) << digits;
}

struct BlockCase {
  const char* name;
  std::string block;
  std::string rtf;
};

TEST(PhoneImport, Block) {
  const BlockCase cases[] = {
      {"every tag word gets its delimiter", "<b>a</b><u>b</u>", "\\b a\\b0 \\ul b\\ulnone "},
      {"sizes", "<big>a</big></small>b<small>c", "\\fs24 a\\fs18 b\\fs16 c"},
      {"spaces after a tag stay text", "<b> a</b> ", "\\b  a\\b0  "},
      {"line ends", "a\r\nb", "a\\par b"},
      {"lone LF and CR end lines too", "a\nb\rc\n\rd", "a\\par b\\par c\\par \\par d"},
      {"other tags stay text", "<i>x</i><br><pre>", "<i>x</i><br><pre>"},
      {"half a medium tag stays", "</big>x</small>", "</big>x</small>"},
      {"typed specials are escaped", "a\\b{c}", "a\\\\b\\{c\\}"},
      {"the escape older pages carry stays", "\\'b8\\'B8\\'b", "\\'b8\\\\'B8\\\\'b"},
      {"Windows-1251 letters stay bytes", "ё№Я", "\xB8\xB9\xDF"},
      {"other characters as unicode words", "é→中", "\\u233?\\u8594?\\u20013?"},
      {"above the BMP as two surrogates", "😀", "\\u-10179?\\u-8704?"},
      {"highest character", "\xF4\x8F\xBF\xBF", "\\u-9217?\\u-8193?"},
      {"beyond U+10FFFF keeps 16 bits", "\xF7\xBF\xBF\xBF", "\\u-1?"},
      {"five-byte forms keep 16 bits", "\xF8\x88\x80\x82\xA1", "\\u161?"},
      {"surrogate code point", "\xED\xA0\x80", "\\u-3?"},
      {"lone bytes of the upper half", "\x80\xA0\xFE", "\\u128?\xA0\\u254?"},
  };
  for (const auto& c : cases) EXPECT_EQ(rtfOf(pageWith(kBlack, c.block)), blockRtf(c.rtf)) << c.name;
}

// Entities give their characters, which are text, never part of a tag or an escape.
TEST(PhoneImport, Entities) {
  // An entity is decoded once and its result is not looked at again: "<&#98;>" gives the text
  // "<b>" without "\b", and "&amp;lt;" gives "&lt;". Leading zeros count towards the seven digits,
  // so "&#0000060;" is "<" but one more zero leaves it as text.
  const BlockCase cases[] = {
      {"the named ones", "&lt;&gt;&amp;&quot;&apos;&nbsp;", "<>&\"'\xA0"},
      {"other names, letter cases and forms stay text", "&LT;&Amp;&copy;&lt &amp", "&LT;&Amp;&copy;&lt &amp"},
      {"a typed ampersand stays", "a & b &c; &#", "a & b &c; &#"},
      {"decimal and hex references", "&#60;&#x3C;&#X3c;&#0000060;&#1055;", "<<<<\xCF"},
      {"more than seven digits stay text", "&#00000060;&#x0000003C;", "&#00000060;&#x0000003C;"},
      {"no digits stay text", "&#;&#x;&#X;&#-1;", "&#;&#x;&#X;&#-1;"},
      {"control characters stay text, a tab does not", "&#10;&#13;&#0;&#31;&#9;", "&#10;&#13;&#0;&#31;\t"},
      {"surrogates and values past U+10FFFF stay text", "&#xD800;&#57343;&#x110000;",
       "&#xD800;&#57343;&#x110000;"},
      {"the highest and an emoji", "&#x10FFFF;&#128512;", "\\u-9217?\\u-8193?\\u-10179?\\u-8704?"},
      {"128 to 159 are the code points themselves", "&#128;&#x96;&#159;", "\\u128?\\u150?\\u159?"},
      {"never a tag", "&lt;b&gt;x&lt;/pre&gt;y", "<b>x</pre>y"},
      {"half a tag from an entity", "&lt;b>x<&#98;>", "<b>x<b>"},
      {"never a line end", "a&#13;&#10;b", "a&#13;&#10;b"},
      {"RTF specials from entities are escaped", "&#92;&#123;&#125;", "\\\\\\{\\}"},
      {"an entity stays one when written as text", "&amp;lt;", "&lt;"},
      {"the older escape, written out", "\\'cf", "\\'cf"},
      {"a backslash before an apostrophe reference", "\\&#39;cf", "\\\\'cf"},
      {"a backslash reference before an apostrophe", "&#92;'cf", "\\\\'cf"},
  };
  for (const auto& c : cases) EXPECT_EQ(rtfOf(pageWith(kBlack, c.block)), blockRtf(c.rtf)) << c.name;
}

// A browser drops one line end right after "<pre>"; so does the import.
TEST(PhoneImport, OneLineEndAfterTheBlocksStartIsDropped) {
  // "\r\n" counts as one line end, so "\n\r\nx" loses its "\n" and keeps a single "\par". After
  // "<b>" a line end no longer stands right behind "<pre>" and is kept.
  const std::pair<std::string, std::string> cases[] = {
      {"\r\nx", "x"},         {"\rx", "x"}, {"\nx", "x"},         {"\r\n\r\nx", "\\par x"},
      {"\n\r\nx", "\\par x"}, {"\r\n", ""}, {"x\r\n", "x\\par "}, {"<b>\r\nx", "\\b \\par x"},
  };
  for (const auto& [block, rtf] : cases) EXPECT_EQ(rtfOf(pageWith(kBlack, block)), blockRtf(rtf)) << block;
  // Without "<pre>" nothing is dropped.
  EXPECT_TRUE(rtfOf("1234\r\nLectorel</pre>").ends_with("\\cf1\\par Lectorel}"));
}

TEST(PhoneImport, PositionsCountCharacters) {
  // Without "<pre>" the block starts at the fifth character, whatever its bytes.
  EXPECT_TRUE(rtfOf("→→→→→Lectorel x</pre>").ends_with("\\cf1\\u8594?Lectorel x}"));
  // Four whole emoji are passed over, and the fifth opens the block as a complete surrogate pair.
  EXPECT_TRUE(rtfOf("😀😀😀😀😀Lectorel x</pre>").ends_with("\\cf1\\u-10179?\\u-8704?Lectorel x}"));
  // Characters beyond the code page ahead of the block do not shift its own.
  EXPECT_TRUE(rtfOf("😀é Lectorel <pre>→a😀</pre>").ends_with("\\cf1\\u8594?a\\u-10179?\\u-8704?}"));
}

// Digits right after the colour selector would join its number, and a space
// would be taken as its delimiter; only such blocks get a delimiter of their own.
TEST(PhoneImport, ColourSelectorIsPartedFromDigitsAndSpaces) {
  // What counts is the first character after a line end is dropped and entities are decoded, so
  // "&#49;" needs the space just as "1" does. "-5" needs none, since a minus cannot continue a
  // number, and "\fs24" or "\par" ends the selector by its backslash.
  const BlockCase cases[] = {
      {"leading digits", "12 apples", " 12 apples"},
      {"leading zero", "0", " 0"},
      {"leading space", " indented", "  indented"},
      {"leading spaces", "   x", "    x"},
      {"letter", "a1", "a1"},
      {"minus sign", "-5", "-5"},
      {"tab", "\t1", "\t1"},
      {"tag first", "<big>1", "\\fs24 1"},
      {"line end after one dropped", "\r\n\r\n1", "\\par 1"},
      {"digit from an entity", "&#49;", " 1"},
      {"space from an entity", "&#32;x", "  x"},
      {"empty block", "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(rtfOf(pageWith(kBlack, c.block)), blockRtf(c.rtf)) << c.name;
}

TEST(PhoneImport, PreformattedBlockBounds) {
  EXPECT_EQ(rtfOf("Lectorel text=\"#000000\" x</pre>"), blockRtf("orel text=\"#000000\" x"));
  // The page's tail after the block is 20 characters, so cutting 19 leaves "a<". Without a whole
  // "</pre>" the block is empty, and even the "a" is lost.
  EXPECT_EQ(rtfOf(pageWith(kBlack, "a").substr(0, pageWith(kBlack, "a").size() - 19)), blockRtf(""));
  EXPECT_EQ(rtfOf(pageWith(kBlack, "a</pre>lost")), blockRtf("a"));
  // With "</pre>" only ahead of "<pre>" the block is empty too, and "x" is lost.
  EXPECT_EQ(rtfOf("</pre>Lectorel text=\"#000000\" <pre>x"), blockRtf(""));
}

TEST(PhoneImport, DropsOneTrailingCtrlZ) { EXPECT_EQ(rtfOf(pageWith(kBlack, "a") + "\x1A"), blockRtf("a")); }

TEST(PhoneImport, CustomSizes) {
  Settings s;
  // The order is large, medium, small, in points, which the RTF doubles to half-points. Numbers
  // are padded to two columns, so 4 becomes "\fs 8" while 50 becomes "\fs100".
  s.pageSizes = {4, 50, 9};
  const auto result = importPageAsRtf(pageWith(kBlack, "<big>a</big></small>b<small>c"), s);
  ASSERT_TRUE(result.has_value());
  EXPECT_EQ(result->rtf, blockRtf("\\fs 8 a\\fs100 b\\fs18 c"));
}

TEST(PhoneImport, ExportedPageComesBackWithItsFormatting) {
  const std::string rtf =
      "{\\rtf1\\ansi\\ansicpg1251{\\colortbl "
      ";\\red0\\green128\\blue0;}\r\n\\viewkind4\\uc1\\pard\\cf1\\f0\\fs18 "
      "\\'cf\\'f0\\'e8 \\b b\\b0  \\ul u\\ulnone  \\fs24 L\\fs16 s\\par\r\n}\r\n";
  // The page is written from RTF and then read back. Escapes such as "\'cf" return as raw bytes,
  // so the result differs from the input in spelling but keeps its text and formats.
  const std::string page = phonepage::writePage(rtf::readRtf(rtf), Settings{});
  const auto back = importPageAsRtf(page, Settings{});
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->rtf, kRtfStart +
                           "{\\colortbl ;\\red0\\green128\\blue0;} \\cf1\\fs18 \xCF\xF0\xE8 \\b b\\b0  "
                           "\\ul u\\ulnone  \\fs24 L\\fs16 s\\par }");
  EXPECT_EQ(back->background, (Rgb{212, 208, 200}));
}

}  // namespace
