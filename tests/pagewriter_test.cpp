#include "pagewriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "rtfreader.h"
#include "utf8.h"
#include "tempfolder.h"
#include "testdata.h"

namespace {

using lectorel::testing::testData;
using phonepage::PageKind;
using phonepage::writePage;

const std::string kHeader =
    "<html><head>\r\n"
    "<META http-equiv=Content-Type content=\"text/html; charset=utf-8\">\r\n"
    "<META content=\"Lectorel v1.1\" name=\"GENERATOR\">\r\n"
    "<META content=\"For mobile telephone\" name=\"DESCRIPTION\"></head>\r\n";

// The marker makes a page without a block fail a comparison instead of passing for an empty one.
// The 5 is the length of "<pre>".
std::string preBlock(const std::string& page) {
  const std::size_t start = page.find("<pre>");
  const std::size_t end = page.rfind("</pre></body></html>");
  if (start == std::string::npos || end == std::string::npos) return "<missing>";
  return page.substr(start + 5, end - start - 5);
}

doc::CharFormat format(int halfPoints = 18, bool bold = false, bool underline = false) {
  doc::CharFormat f;
  f.halfPoints = halfPoints;
  f.bold = bold;
  f.underline = underline;
  return f;
}

// A document of one paragraph per list of runs.
doc::Document documentOf(const std::vector<std::vector<doc::Run>>& paragraphs) {
  doc::Document doc;
  for (const auto& runs : paragraphs) doc.paragraphs.push_back(doc::Paragraph{runs, format()});
  return doc;
}

std::string blockOf(const std::vector<doc::Run>& runs, const Settings& settings = Settings{}) {
  return preBlock(writePage(documentOf({runs}), settings));
}

TEST(PageWriter, WorkedExampleGivesGoldenPage) {
  EXPECT_TRUE(lectorel::testing::matchesGolden(
      writePage(rtf::readRtf(testData("convert/example.rtf")), Settings{}), "convert/example.htm"));
}

TEST(PageWriter, WorkedExampleGivesGoldenSmartphonePage) {
  const doc::Document doc = rtf::readRtf(testData("convert/example.rtf"));
  const std::string golden = testData("convert/example.smartphone.htm");
  EXPECT_TRUE(lectorel::testing::matchesGolden(writePage(doc, Settings{}, PageKind::Smartphone),
                                               "convert/example.smartphone.htm"));
  const std::string bare = writePage(doc::Document{}, Settings{}, PageKind::Smartphone);
  EXPECT_EQ(bare.substr(0, bare.find("<body")), golden.substr(0, golden.find("<body")));
}

// Formatting in a group ends with its group, as Word and LibreOffice write it.
TEST(PageWriter, GroupsOfThirdPartyRtfKeepTheirFormattingInside) {
  EXPECT_TRUE(lectorel::testing::matchesGolden(
      writePage(rtf::readRtf(testData("convert/groups.rtf")), Settings{}), "convert/groups.htm"));
}

// The converter's export writes the page as the paragraphs are read: the same bytes as the
// page of the whole document, whatever the text and the kind of page.
TEST(PageOfRtf, IsThePageOfTheDocumentReadFromTheText) {
  EXPECT_TRUE(lectorel::testing::matchesGolden(
      phonepage::pageOfRtf(testData("convert/example.rtf"), Settings{}), "convert/example.htm"));
  EXPECT_TRUE(lectorel::testing::matchesGolden(
      phonepage::pageOfRtf(testData("convert/example.rtf"), Settings{}, PageKind::Smartphone),
      "convert/example.smartphone.htm"));
  EXPECT_TRUE(lectorel::testing::matchesGolden(
      phonepage::pageOfRtf(testData("convert/groups.rtf"), Settings{}), "convert/groups.htm"));
  std::vector<std::string> texts = {
      "",
      "{\\rtf1}",
      "{\\rtf1 \\par\\par}",
      "{\\rtf1{\\colortbl;\\red10\\green20\\blue30;\\red1\\green2\\blue3;}\\cf1 \\'01\\par\\cf2 a\\par}",
      "{\\rtf1{\\colortbl;\\red10\\green20\\blue30;}\\cf1\\par\\cf0 b}",
      "{\\rtf1 a\\intbl b\\cell c\\cell\\row\\b typed \\\\'cf\\b0 \\fs28 big\\tab <&>\\line end",
      "{\\rtf1\\ansicpg1251 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2\\u-10179?\\u-8704?\\par\\v hidden}",
  };
  for (const auto& entry : std::filesystem::directory_iterator(lectorel::testing::testDataPath("rtf")))
    texts.push_back(lectorel::testing::readBytes(entry.path()));
  for (const std::string& text : texts) {
    for (const PageKind kind : {PageKind::Classic, PageKind::Smartphone}) {
      Settings settings;
      settings.pageBackground = Rgb{1, 2, 3};
      EXPECT_EQ(phonepage::pageOfRtf(text, settings, kind), writePage(rtf::readRtf(text), settings, kind))
          << text;
    }
  }
}

// A long page goes out in pieces: a typed escape on either side of where one piece ends is
// still written as a reference, and the rest as it is.
TEST(PageOfRtf, TypedEscapesAroundWhereAPieceEndsStayBackslashes) {
  for (std::size_t length = 65400; length < 65700; length += 7) {
    const std::string text = "{\\rtf1 " + std::string(length, 'a') + "\\\\'cf b\\\\'e0\\par " +
                             std::string(length / 3, 'c') + "\\\\'0}";
    EXPECT_EQ(phonepage::pageOfRtf(text, Settings{}), writePage(rtf::readRtf(text), Settings{})) << length;
  }
  // Long paragraphs of typed escapes, shifted by a character or two: pieces end inside them.
  for (std::size_t shift = 0; shift < 4; ++shift) {
    std::string escapes = "{\\rtf1 " + std::string(shift, 'a');
    for (int i = 0; i < 60000; ++i) escapes += i % 20000 == 19999 ? "\\par " : "\\\\'cf";
    EXPECT_EQ(phonepage::pageOfRtf(escapes, Settings{}), writePage(rtf::readRtf(escapes), Settings{}))
        << shift;
  }
}

class PageFileOfRtf : public lectorel::testing::TempFolder {};

// The converter's export writes the page to its file as it goes, the bytes of pageOfRtf, and
// fails as any file written whole fails.
TEST_F(PageFileOfRtf, HoldsThePageOfRtfOrSaysWhyNot) {
  const std::string rtf = testData("convert/example.rtf");
  ASSERT_TRUE(phonepage::writePageOfRtf(path("example.htm"), rtf, Settings{}, PageKind::Smartphone));
  EXPECT_EQ(lectorel::testing::readBytes(path("example.htm")),
            phonepage::pageOfRtf(rtf, Settings{}, PageKind::Smartphone));
  EXPECT_EQ(names(), std::vector<std::string>{"example.htm"});
  const files::FileStatus failed = phonepage::writePageOfRtf(path("none/example.htm"), rtf, Settings{});
  EXPECT_FALSE(failed);
  EXPECT_EQ(failed.path, path("none/example.htm"));
  EXPECT_EQ(failed.error, files::writeFileAtomically(path("none/example.htm"), "x").error);
}

TEST(PageWriter, EmptyDocumentIsOneEmptyParagraph) {
  const std::string page =
      kHeader + "<body text=\"#000000\" bgcolor=\"#D4D0C8\" >\r\n<pre>\r\n\r\n</pre></body></html>";
  EXPECT_EQ(writePage(doc::Document{}, Settings{}), page);
  EXPECT_EQ(writePage(documentOf({{}}), Settings{}), page);
}

TEST(PageWriter, HeaderAndBackgroundComeFromSettings) {
  Settings s;
  s.productName = "Лектор";
  s.productVersion = "v2";
  s.pageBackground = {0, 0, 0};
  const std::string page = writePage(doc::Document{}, s);
  EXPECT_NE(page.find("<META content=\"Лектор v2\" name=\"GENERATOR\">\r\n"), std::string::npos);
  EXPECT_NE(page.find("bgcolor=\"#000000\""), std::string::npos);
}

// The text colour is the first colour of the colour table the RTF writer writes.
TEST(PageWriter, TextColourIsTheDocumentsFirstColour) {
  doc::CharFormat red = format();
  red.color = {128, 0, 0};
  doc::CharFormat blue = format();
  blue.color = {0, 0, 255};
  doc::CharFormat bright = format();
  bright.color = {300, -4, 17};
  const auto colourOf = [](const doc::Document& doc) {
    const std::string page = writePage(doc, Settings{});
    const std::size_t at = page.find("<body text=\"#");
    return at == std::string::npos ? std::string("<none>") : page.substr(at + 13, 6);
  };
  EXPECT_EQ(colourOf(documentOf({{{u"a", red}, {u"b", blue}}})), "800000");
  // Runs that show nothing take no part; an empty first paragraph gives its end format's colour.
  EXPECT_EQ(colourOf(documentOf({{{u"\x01", red}, {u"b", blue}}})), "0000FF");
  doc::Document empty = documentOf({{}, {{u"b", blue}}});
  empty.paragraphs[0].endFormat = red;
  EXPECT_EQ(colourOf(empty), "800000");
  EXPECT_EQ(colourOf(documentOf({{{u"a", bright}}})), "FF0011");  // held to 0..255
}

// Unlike writePage with its text colour, bodyTagLine does not hold values to 0..255: 256 is hex
// 100 and gives 10. A negative value gives 00.
TEST(CreateBody, Colours) {
  EXPECT_EQ(phonepage::bodyTagLine(Rgb{0, 0, 0}, Rgb{0, 0, 0}),
            "<body text=\"#000000\" bgcolor=\"#000000\" >\r\n");
  EXPECT_EQ(phonepage::bodyTagLine(Rgb{1, 2, 3}, Rgb{255, 128, 5}),
            "<body text=\"#010203\" bgcolor=\"#FF8005\" >\r\n");
  EXPECT_EQ(phonepage::bodyTagLine(Rgb{0, 0, 0}, Rgb{-17, 256, 4095}),
            "<body text=\"#000000\" bgcolor=\"#0010FF\" >\r\n");
}

// Short numbers are padded to two digits; longer ones keep their leading two, so 4095, hex FFF,
// gives FF.
TEST(TwoHexDigits, Table) {
  const std::pair<unsigned long long, const char*> cases[] = {
      {0, "00"}, {5, "05"}, {16, "10"}, {212, "D4"}, {255, "FF"}, {256, "10"}, {4095, "FF"}, {0xABCDEF, "AB"},
  };
  for (const auto& [value, digits] : cases) EXPECT_EQ(phonepage::twoHexDigits(value), digits) << value;
}

struct Case {
  const char* name;
  std::vector<doc::Run> runs;
  std::string block;
};

TEST(PageWriter, Rows) {
  const doc::CharFormat medium = format();
  const doc::CharFormat bold = format(18, true);
  const doc::CharFormat underline = format(18, false, true);
  const doc::CharFormat large = format(24);
  const doc::CharFormat small = format(16);
  doc::CharFormat italicBlue = format();
  italicBlue.italic = true;
  italicBlue.color = {0, 0, 255};
  const Case cases[] = {
      // Tags where the page's formats change, right before a character: size, bold, underline.
      {"the first character always gets a size", {{u"a", medium}}, "</big></small>a\r\n"},
      {"bold and underline",
       {{u"a", bold}, {u"b", underline}, {u"c", medium}},
       "</big></small><b>a</b><u>b</u>c\r\n"},
      {"all three at once", {{u"a", format(24, true, true)}}, "<big><b><u>a\r\n"},
      {"the three sizes",
       {{u"a", large}, {u"b", medium}, {u"c", small}},
       "<big>a</big></small>b<small>c\r\n"},
      {"an unknown size is medium",
       {{u"a", format(20)}, {u"b", medium}, {u"c", format(48)}},
       "</big></small>abc\r\n"},
      {"formats the page lacks write nothing", {{u"a", medium}, {u"b", italicBlue}}, "</big></small>ab\r\n"},
      {"runs without text write nothing",
       {{u"", bold}, {u"\x01", underline}, {u"a", medium}},
       "</big></small>a\r\n"},
      {"a line break does not take the format",
       {{u"a", medium}, {u"\u2028", bold}, {u"b", medium}},
       "</big></small>a\r\nb\r\n"},
      {"the format comes before a tab", {{u"a", medium}, {u"\t", bold}}, "</big></small>a<b>        \r\n"},
      // Characters.
      {"tab as eight spaces", {{u"a\tb", medium}}, "</big></small>a        b\r\n"},
      {"control characters dropped", {{u"a\x01\x1F\r\nb", medium}}, "</big></small>ab\r\n"},
      {"markup characters as entities",
       {{u"<p> & </p>", medium}},
       "</big></small>&lt;p&gt; &amp; &lt;/p&gt;\r\n"},
      {"a typed entity", {{u"&lt;", medium}}, "</big></small>&amp;lt;\r\n"},
      {"Cyrillic and others as UTF-8",
       {{u"Привет ёЁ № € é →", medium}},
       "</big></small>Привет ёЁ № € é →\r\n"},
      {"no-break space", {{u"a\u00A0b", medium}}, "</big></small>a\u00A0b\r\n"},
      {"RTF specials are text", {{u"{a}\\ ~", medium}}, "</big></small>{a}\\ ~\r\n"},
      {"a surrogate pair", {{u"\U0001F600", medium}}, "</big></small>\U0001F600\r\n"},
      {"a pair across runs without a tag",
       {{u"\xD83D", medium}, {u"\xDE00", italicBlue}},
       "</big></small>\U0001F600\r\n"},
      {"a tag between drops the high half",
       {{u"\xD83D", medium}, {u"\xDE00", bold}},
       "</big></small><b>\r\n"},
      {"a character between drops the high half",
       {{u"\xD83D"
         u"a\xDE00",
         medium}},
       "</big></small>a\r\n"},
      {"a control character between does not",
       {{u"\xD83D\x01\xDE00", medium}},
       "</big></small>\U0001F600\r\n"},
      {"a line break between drops the high half",
       {{u"\xD83D\u2028\xDE00", medium}},
       "</big></small>\r\n\r\n"},
      {"a lone low half", {{u"\xDE00x", medium}}, "</big></small>x\r\n"},
      {"a lone high half at the end", {{u"x\xD83D", medium}}, "</big></small>x\r\n"},
      {"noncharacters as UTF-8", {{u"\uFFFD\uFFFF", medium}}, "</big></small>\uFFFD\uFFFF\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(blockOf(c.runs), c.block) << c.name;
}

TEST(PageWriter, SizesFollowTheSettings) {
  Settings s;
  // Large, medium, small in points, while runs carry half-points: 8 is 4 * 2, small; 100 is 50 *
  // 2, large; 24 matches none and becomes medium.
  s.pageSizes = {50, 9, 4};
  EXPECT_EQ(blockOf({{u"a", format(8)}, {u"b", format(100)}, {u"c", format(24)}}, s),
            "<small>a<big>b</big></small>c\r\n");
}

// What the document holds is what a browser shows: no character of it is markup.
// Characters of one, two and three bytes in UTF-8, markup among them, in every order and at
// every place in a run: each is written as its own bytes.
TEST(PageWriter, EveryCharacterIsItsUtf8WhereverItStands) {
  const std::u16string alphabet = u"a\u007F\u0080\u0416\u0451\u07FF\u0800\u20AC<&";
  std::mt19937 random(20261231);
  for (int round = 0; round < 2000; ++round) {
    std::u16string text(1 + random() % 13, u' ');
    std::string expected;
    for (char16_t& c : text) {
      c = alphabet[random() % alphabet.size()];
      if (c == u'<') {
        expected += "&lt;";
      } else if (c == u'&') {
        expected += "&amp;";
      } else if (c != u'\u007F') {
        codec::appendUtf8(expected, c);
      } else {
        expected += '\x7F';
      }
    }
    // The first character takes the medium size's tag.
    EXPECT_EQ(blockOf({{text, format()}}), "</big></small>" + expected + "\r\n") << round;
  }
}

TEST(PageWriter, TypedEscapesStayBackslashes) {
  const std::pair<std::u16string, std::string> cases[] = {
      {u"\\'cf", "&#92;'cf"},  // a typed "\'cf" is no escape of an older page
      {u"\\\\'cf", "\\&#92;'cf"},
      {u"\\'CF \\'c \\'cg \\ 'cf", "\\'CF \\'c \\'cg \\ 'cf"},
      {u"x\\", "x\\"},
  };
  for (const auto& [text, block] : cases)
    EXPECT_EQ(blockOf({{text, format()}}), "</big></small>" + block + "\r\n") << block;
  // Across runs without a tag between, too; a tag parts them.
  EXPECT_EQ(blockOf({{u"\\", format()}, {u"'cf", doc::CharFormat{.italic = true}}}),
            "</big></small>&#92;'cf\r\n");
  EXPECT_EQ(blockOf({{u"\\", format()}, {u"'cf", format(18, true)}}), "</big></small>\\<b>'cf\r\n");
}

// A browser drops the line end right after "<pre>": a document that begins with one gets one more.
TEST(PageWriter, AFirstEmptyLineGetsOneMoreLineEnd) {
  // The extra line end, then the empty paragraph's own, then the text. A leading U+2028 counts the
  // same, but an empty paragraph at the end gets nothing extra.
  EXPECT_EQ(preBlock(writePage(documentOf({{}, {{u"x", format()}}}), Settings{})),
            "\r\n\r\n</big></small>x\r\n");
  EXPECT_EQ(preBlock(writePage(documentOf({{{u"\u2028x", format()}}}), Settings{})),
            "\r\n\r\n</big></small>x\r\n");
  EXPECT_EQ(preBlock(writePage(documentOf({{{u"x", format()}}, {}}), Settings{})), "</big></small>x\r\n\r\n");
}

TEST(PageWriter, PageEndsWithoutLineEndAndHasNoByteOrderMark) {
  const std::string page = writePage(documentOf({{{u"x", format()}}}), Settings{});
  // This search can match only at position 0, so a byte order mark ahead of "<html>" would fail
  // it.
  EXPECT_EQ(page.rfind("<html>", 0), 0u);
  EXPECT_TRUE(page.ends_with("x\r\n</pre></body></html>"));
}

TEST(PagePath, Rule) {
  // What follows the last dot of the name is replaced, even when it is empty, as in "story.", or
  // when nothing stands before the dot.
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

// One rule for the window and lectorel-convert: the last three characters, in any letter case.
TEST(IsPagePath, TheNameEndsInHtmInAnyLetterCase) {
  // No dot is needed, so "myhtm" counts, while "story.html" ends in "tml" and does not. Names
  // shorter than three characters are refused.
  const struct {
    const char* path;
    bool page;
  } cases[] = {{"/d/story.htm", true},   {"/d/story.xhtm", true},
               {"/d/myhtm", true},       {"htm", true},
               {"/d/STORY.HTM", true},   {"/d/Story.Htm", true},
               {"/d/story.html", false}, {"tm", false},
               {"/d/story.txt", false},  {"", false}};
  for (const auto& c : cases) EXPECT_EQ(phonepage::isPagePath(c.path), c.page) << c.path;
}

TEST(LowerAscii, OnlyTheLettersAToZ) {
  // In ASCII @ and [ are the neighbours of A and Z, and ` and { those of a and z, so a range off
  // by one shows here. The Cyrillic letters must pass through unchanged.
  EXPECT_EQ(phonepage::lowerAscii("Story.FB2 ПРИВЕТ @[`{"), "story.fb2 ПРИВЕТ @[`{");
}

}  // namespace
