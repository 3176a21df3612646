/*
 * Feeds RTF to the reader and compares the resulting document, either whole or flattened to UTF-8
 * by `plain`, with what is expected. The first tests cover text, code pages and formats, then a
 * directory of third-party files when it is present. The later ones cover damaged input: deep
 * nesting, limits, huge numbers, truncation and random bytes, where the reader must still return
 * at least one paragraph and tell what it repaired through RtfRepairs. The last test reads the
 * same bytes with two readers, one of which never takes text in stretches, and expects equal
 * results.
 */
#include "rtfreader.h"

#include "cp1251.h"
#include "testdata.h"
#include "utf8.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace rtf {
namespace {

using lectorel::testing::readBytes;

// Joins surrogate pairs before encoding, since UTF-8 encodes whole code points. For example 0xD83D
// 0xDCA9 gives 0x10000 + (0x3D << 10) + 0xA9 = 0x1F4A9. A high surrogate at the very end has no
// partner and is passed on as it is.
std::string utf8(std::u16string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t ch = text[i];
    if (ch >= 0xD800 && ch < 0xDC00 && i + 1 < text.size()) {
      ch = 0x10000 + ((ch - 0xD800) << 10) + (text[++i] - 0xDC00);
    }
    codec::appendUtf8(out, ch);
  }
  return out;
}

// The document's text as UTF-8, paragraphs joined by '\n'.
std::string plain(const doc::Document& doc) {
  std::string out;
  for (std::size_t i = 0; i < doc.paragraphs.size(); ++i) {
    // The break goes between paragraphs, so an empty last paragraph shows as a trailing '\n', and
    // a document of one empty paragraph gives an empty string.
    if (i > 0) out += '\n';
    for (const doc::Run& r : doc.paragraphs[i].runs) out += utf8(r.text);
  }
  return out;
}

// Every character must exist in Windows-1251, because the result of the lookup is dereferenced
// without a check.
std::string cp1251Bytes(std::u16string_view text) {
  std::string out;
  for (char16_t ch : text) out += static_cast<char>(*codec::cp1251::fromUnicode(ch));
  return out;
}

// Takes the size in half-points, so 24 means 12 points. The fields not set here keep the defaults
// of CharFormat, so the face and charset expected are the default ones.
doc::CharFormat format(int halfPoints, bool bold = false, bool underline = false) {
  doc::CharFormat f;
  f.halfPoints = halfPoints;
  f.bold = bold;
  f.underline = underline;
  f.color = {128, 0, 0};
  return f;
}

TEST(RtfReader, ReadsThePageImportsOutput) {
  const doc::Document doc = readRtf(lectorel::testing::testData("rtf/imported-page.rtf"));
  const doc::CharFormat large = format(24), medium = format(18), small = format(16);
  // Each paragraph has a format of its own beside its runs. That is how the empty last paragraph
  // can still be expected to carry the small size.
  const doc::Document expected{{
      doc::Paragraph{{{u" Привет, ", large}, {u"world", format(24, true)}, {u"!", large}}, large},
      doc::Paragraph{
          {{u"         ", medium}, {u"x", format(18, false, true)}, {u" ё", medium}, {u" end", small}},
          small},
      doc::Paragraph{{}, small},
  }};
  EXPECT_EQ(doc, expected);
}

TEST(RtfReader, TakesTheImportsShapes) {
  // The header ends in \cf1 with no space after it, so the first characters of each body decide
  // where the control word stops. The digits of "2024 year" extend its number, and the space is
  // then swallowed as the delimiter.
  const std::string header =
      "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049{\\colortbl ;\\red128\\green0\\blue0;} \\cf1";
  struct Case {
    std::string body;
    std::string text;
  };
  // A \par ends its paragraph without opening another one at the end of the document, so "a\par
  // \par " is two paragraphs, not three. The case with a zero byte passes its length, as the
  // string would otherwise stop at that byte.
  const std::vector<Case> cases = {
      {cp1251Bytes(u"Текст"), "Текст"},
      {"\\'b8\\'a8", "ёЁ"},
      {"2024 year", "year"},  // the digits belong to \cf1's number
      {"a\\par b\\par ", "a\nb"},
      {std::string("a\0b", 3), "ab"},
      {"{typed braces} and \\typed", "typed braces and "},
      {"a\\par \\par ", "a\n"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(plain(readRtf(header + c.body + "}")), c.text) << c.body;
  }
}

TEST(RtfReader, ReadsTextFromOtherWriters) {
  struct Case {
    std::string rtf;
    std::string text;
  };
  const std::vector<Case> cases = {
      // code pages: the font's charset first, then \ansicpg, then Windows-1252
      {"{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fcharset204 X;}{\\f1\\fcharset0 Y;}}\\f0\\'cf\\f1\\'cf}",
       "ПÏ"},
      {"{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0 X;}}\\f0\\'cf}", "П"},
      {"{\\rtf1\\ansi \\'e9}", "é"},
      {"{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset238 X;}}\\f0\\'c8\\'9a}", "Čš"},
      {"{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset0\\cpg1251 X;}}\\f0\\'cf}", "П"},
      {"{\\rtf1\\pc \\'f1}", "±"},
      {"{\\rtf1\\ansi{\\fonttbl{\\f0\\fcharset128 X;}}\\f0\\'82\\'a0a}",
       "\xEF\xBF\xBD"
       "a"},
      // symbol fonts: the glyphs of the Symbol font, also as Unicode writers give them
      {"{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0\\fcharset204 X;}{\\f2\\fcharset2 Symbol;}}"
       "{\\pntext\\f2\\'B7\\tab}\\f0 a\\f2 a\\'b3\\u-3913\\'b7}",
       "•\ta"
       "α≥•"},
      {"{\\rtf1\\ansi{\\fonttbl{\\f2\\fcharset2\\cpg1251 Symbol;}}\\f2\\'95}", "•"},
      // Unicode with fallback skipping
      {"{\\rtf1\\u1055?\\u1088?}", "Пр"},
      {"{\\rtf1\\uc2\\u1055\\'cf\\'cfa}", "Пa"},
      {"{\\rtf1\\uc0\\u1055 a}", "Пa"},
      {"{\\rtf1\\u-3913?}", "\xEF\x82\xB7"},
      {"{\\rtf1{\\u1055}?}", "П?"},
      {"{\\rtf1 a\\u1 \\u13 \\'07b}", "ab"},  // control characters are not text
      // skipped destinations, fields, pictures
      {"{\\rtf1{\\*\\unknown hidden}{\\info{\\title t}}{\\stylesheet{Normal;}}shown}", "shown"},
      {"{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}}}", "link"},
      {"{\\rtf1{\\pict\\bin4 \\}{}a}b}", "b"},
      {"{\\rtf1 a\\bin3 {}}b}", "ab"},
      {"{\\rtf1 a{\\v hidden}b}", "ab"},
      // symbols and special characters
      {"{\\rtf1 a\\tab b\\line c\\~d\\-e\\_f}", "a\tb\u2028c\u00A0de-f"},
      {"{\\rtf1\\emdash\\endash\\lquote\\rquote\\ldblquote\\rdblquote\\bullet}", "—–‘’“”•"},
      {"{\\rtf1 \\\\\\{\\}}", "\\{}"},
      {"{\\rtf1 a\\\nb}", "a\nb"},
      // tables become tab-separated lines
      {"{\\rtf1\\trowd\\intbl a\\cell b\\cell\\row after\\par}", "a\tb\nafter"},
      {"{\\rtf1{\\pard\\intbl a\\par}\\cell{\\pard\\intbl b\\par}\\cell\\row}", "a\tb"},
      // structure
      {"junk before {\\rtf1 text}", "text"},
      {"{\\rtf1 inside} after the end", "inside"},
      {"{\\rtf1 unbalanced}}} still}", "unbalanced"},
      {"no header at all", "no header at all"},
      {"{\\rtf1{\\fonttbl{\\f0\\fnil\\fcharset0 Verdana;} \\pard\\f0 text\\par}}", "text"},
  };
  for (const Case& c : cases) EXPECT_EQ(plain(readRtf(c.rtf)), c.text) << c.rtf;
}

// The text falls into eight runs, one letter each, and every change of format between them comes
// from a different means: switching on, switching off with 0, \plain, and entering and leaving a
// group.
TEST(RtfReader, ReadsCharacterFormats) {
  const std::string rtf =
      "{\\rtf1\\ansi\\ansicpg1251\\deff1{\\fonttbl{\\f0\\fcharset0 Times;}{\\f1\\fcharset204 Arial;}}"
      "{\\colortbl;\\red10\\green20\\blue30;\\red-17\\green300\\blue5;}"
      "d\\f0\\fs24\\b\\i\\ul\\strike\\cf1 a\\b0\\i0\\ul0\\strike0\\cf2 b\\plain c{\\b\\uld x}y\\ul z\\ulnone "
      "w}";
  const doc::Document doc = readRtf(rtf);
  ASSERT_EQ(doc.paragraphs.size(), 1u);
  const auto& runs = doc.paragraphs[0].runs;
  ASSERT_EQ(runs.size(), 8u) << plain(doc);
  doc::CharFormat base;  // the default font is Arial, 204
  EXPECT_EQ(runs[0].format, base);
  doc::CharFormat a;
  a.face = "Times";
  a.charset = 0;
  a.halfPoints = 24;
  a.bold = a.italic = a.underline = a.strikeOut = true;
  a.color = {10, 20, 30};
  EXPECT_EQ(runs[1], (doc::Run{u"a", a}));
  // Switching the four styles off leaves the face, charset and size of the run before in place.
  // The second colour has components out of range, which are clamped: -17 to 0 and 300 to 255.
  doc::CharFormat b = a;
  b.bold = b.italic = b.underline = b.strikeOut = false;
  b.color = {0, 255, 5};
  EXPECT_EQ(runs[2], (doc::Run{u"b", b}));
  // \plain goes back to the document's default font, size and black colour, not just to unstyled
  // text.
  EXPECT_EQ(runs[3], (doc::Run{u"c", base}));
  doc::CharFormat x = base;
  x.bold = x.underline = true;
  EXPECT_EQ(runs[4], (doc::Run{u"x", x}));
  // Closing the group restores the format that held before it, without any control word to undo
  // the bold and the underline.
  EXPECT_EQ(runs[5], (doc::Run{u"y", base}));
  doc::CharFormat z = base;
  z.underline = true;
  EXPECT_EQ(runs[6], (doc::Run{u"z", z}));
  EXPECT_EQ(runs[7], (doc::Run{u"w", base}));
}

// Colour 9 is not in the table and gives black; font 7 was never declared and gives the default
// face. A size of 99999 is cut to 3276 half-points.
TEST(RtfReader, UnknownColoursAndFontsFallBack) {
  const doc::Document doc =
      readRtf("{\\rtf1{\\colortbl;\\red1\\green2\\blue3;}\\cf9 a\\f7 b\\fs0 c\\fs99999 d}");
  const auto& runs = doc.paragraphs.at(0).runs;
  EXPECT_EQ(runs.at(0).format.color, (doc::Color{0, 0, 0}));
  EXPECT_EQ(runs.at(0).format.face, "Arial");
  EXPECT_EQ(runs.back().format.halfPoints, 3276);
}

// Every third-party file reads, and the text comes out where we know it.
TEST(RtfReader, ReadsTheThirdPartyCorpus) {
  // Maps a path below the corpus directory to a piece of text that must occur somewhere in the
  // document read. The rest of the text is not checked.
  const std::map<std::string, std::string> expected = {
      {"peer/apache__tika__testRTFWordPadCzechCharacters.rtf",
       "Článek týdne\nČást svitku s textem Knihy Izajáš"},
      {"peer/apache__tika__testRTFUmlautSpaces.rtf", "Übersicht"},
      {"peer/apache__tika__testRTFHexEscapeInsideWord.rtf", "ESPÍRITO SANTO"},
      {"peer/apache__tika__testRTF_parInsideHyperlink.rtf", "Before line1\nline2 after."},
      {"peer/LibreOffice__core__fdo85889-pc.rtf", "±≥≤"},
      {"peer/LibreOffice__core__bin-skipping.rtf", "text"},
      {"peer/erdomke__RtfPipe__Issue34.rtf", "У Х В А Л А"},
      {"peer/erdomke__RtfPipe__List.rtf", "Paragraph\n•\tBullet\n•\tBullet 2\nParagraph 2"},
      {"peer/erdomke__RtfPipe__escaped_text.rtf", ":{this text is between brackets}:"},
      {"peer/jgm__pandoc__unicode.rtf",
       "“hi”‘hi’\xEF\x82\xB7"
       "αä"},
      {"peer/jgm__pandoc__link.rtf", "pandoc"},
      {"peer/jgm__pandoc__bookmark.rtf", "Bookmark_1\nclick me"},
      {"peer/jgm__pandoc__table_simple.rtf", "A \tB \tC \tD \nE \tF \tG \tH "},
      {"peer/jgm__pandoc__table_error_codes.rtf", "Code\tError\n3\tPandocFailOnWarningError\n"},
      {"peer/tbluemel__rtf.js__pile-of-poo_source.rtf", "Iñtërnâtiônàlizætiøn☃💩"},
      {"peer/tbluemel__rtf.js__colors_source.rtf", "Normal Line 1\nNormal Line 2\nColored Line"},
      {"peer/tbluemel__rtf.js__superscript-subscript_source.rtf", "Normalsupersub and normal once again."},
      {"peer-extra/erdomke__RtfPipe__Test01.rtf", "more unicode: Unicode: [Γ] - ANSI-fallback: [G]"},
      {"peer-extra/jgm__pandoc__accent.rtf", "le café où on ne fume pas"},
      {"peer-extra/joshy__striprtf__unicode.rtf", "柔道"},
      {"peer-extra/joshy__striprtf__line_break_textedit_mac.rtf", "A\nB\nC"},
      {"peer-extra/joshy__striprtf__minimal_table.rtf", "cell 1\tcell 2\tcell 3"},
      {"peer-extra/joshy__striprtf__TX_RTF32_18.0.541.501.rtf", "Beta\t\tβ\t946"},
      {"peer-malformed/LibreOffice__core__invalid-hex.rtf", "xř"},
      {"peer-malformed/erdomke__RtfPipe__RtfParserTest_fail_0.rtf", "Hello world in {RTF}…"},
      {"peer-malformed/erdomke__RtfPipe__Issue49.rtf", "5% Auf Patronen"},
      {"peer-malformed/kota7__striprtf__brace_mismatch_1.rtf", "This file contains mismatched braces."},
      {"peer-malformed/kota7__striprtf__brace_mismatch_2.rtf",
       "This file contains an extra brace in the middle."},
      {"peer-malformed/tbluemel__rtf.js__implicit-par_source.rtf", "LINE1 - APPLE\n    LINE2 - BANANA"},
  };
  const std::filesystem::path root = LECTOREL_SHARED_DIR "/corpus/rtf";
  // The corpus may be absent, and then the test is skipped rather than failed.
  if (!std::filesystem::is_directory(root)) GTEST_SKIP() << "no third-party corpus at " << root;
  std::size_t files = 0;
  std::size_t checked = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.path().extension() != ".rtf") continue;
    ++files;
    const doc::Document doc = readRtf(readBytes(entry.path()));
    EXPECT_FALSE(doc.paragraphs.empty()) << entry.path();
    // The generic form uses forward slashes on every platform, so that the name matches the keys
    // of the map.
    const std::string name = std::filesystem::relative(entry.path(), root).generic_string();
    if (const auto found = expected.find(name); found != expected.end()) {
      ++checked;
      EXPECT_NE(plain(doc).find(found->second), std::string::npos) << name << "\n" << plain(doc);
    }
  }
  EXPECT_GT(files, 0u);
  // Catches a listed file that is no longer there; without this its expectation would simply never
  // be tried.
  EXPECT_EQ(checked, expected.size());
}

TEST(RtfReader, SurvivesDeepNesting) {
  // A reader that recursed for every brace could run out of stack at the larger depth. The text
  // must come out whole both with all groups closed and with none closed.
  for (std::size_t depth : {std::size_t{600}, std::size_t{100000}}) {
    const std::string open(depth, '{');
    const std::string close(depth, '}');
    EXPECT_EQ(plain(readRtf("{\\rtf1 a" + open + "\\b b" + close + "c}")), "abc");
    EXPECT_EQ(plain(readRtf("{\\rtf1 a" + open + "b")), "ab");  // never closed
  }
}

// What the reader mended comes back beside the document, which is read all the same.
TEST(RtfReader, ReportsWhatItRepaired) {
  const std::size_t levels = RtfReader::kMaxDepth - 1;  // the outermost state takes one
  // The text opens 601 groups, and those that do not fit in `levels` are counted as too deep. If
  // kMaxDepth were 500, 499 groups would fit and 102 would be counted.
  const int excess = static_cast<int>(601 - levels);    // the document's group and 600 more
  struct Case {
    const char* name;
    std::string bytes;
    RtfRepairs expected;
    const char* text;
  };
  // Without a header a stray closing brace counts as unbalanced, but after the document's group
  // has closed nothing more is read, so the braces and the bad escape there go unreported. An
  // invalid \' escape loses its backslash and quote while the characters after them stay as text:
  // "\'zz" gives "zz". \bin10 with only three bytes left takes them all, the closing brace
  // included, so the input counts as cut short.
  const Case cases[] = {
      {"sound", "{\\rtf1 a{\\b b}c\\'e0}", {}, "abc\u00E0"},
      {"sound without a header", "a{b}c", {}, "abc"},
      {"text after the document", "{\\rtf1 a}}}\\'zz{", {}, "a"},
      {"unbalanced braces", "a}b}c", {.unbalancedBraces = 2}, "abc"},
      {"invalid hex", "{\\rtf1 a\\'zzb\\'Zq}", {.invalidHexEscapes = 2}, "azzbZq"},
      {"hex at the end", "{\\rtf1 a}\\'4", {}, "a"},
      {"group left open", "{\\rtf1 a{\\b b}", {.cutShort = true}, "ab"},
      {"header never closed", "{\\rtf1 a", {.cutShort = true}, "a"},
      {"lone backslash", "a\\", {.cutShort = true}, "a"},
      {"short binary", "{\\rtf1 a\\bin10 xy}", {.cutShort = true}, "a"},
      {"nested too deep",
       "{\\rtf1 a" + std::string(600, '{') + "b" + std::string(600, '}') + "}",
       {.tooDeepGroups = excess},
       "ab"},
      {"deep and open",
       "{\\rtf1 a" + std::string(600, '{') + "b",
       {.tooDeepGroups = excess, .cutShort = true},
       "ab"},
      {"all at once", "a}\\'q{b", {.unbalancedBraces = 1, .invalidHexEscapes = 1, .cutShort = true}, "aqb"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RtfRepairs got;
    got.unbalancedBraces = -1;  // overwritten by every read
    const doc::Document doc = readRtf(c.bytes, &got);
    EXPECT_EQ(got, c.expected) << got.unbalancedBraces << " " << got.tooDeepGroups << " "
                               << got.invalidHexEscapes << " " << got.cutShort;
    // any() has to agree with comparing against a default RtfRepairs, so that a caller asking just
    // that misses no kind of repair.
    EXPECT_EQ(got.any(), c.expected != RtfRepairs{});
    EXPECT_EQ(plain(doc), c.text);
  }
}

// The explicit limits, each at and just past its edge.
TEST(RtfReader, HoldsItsLimits) {
  // The outermost state and the document's group are two of the kMaxDepth levels.
  const std::string deep(RtfReader::kMaxDepth - 2, '{');
  const std::string deepEnd(RtfReader::kMaxDepth - 2, '}');
  // Past the limit, groups share the deepest state: its format ends where that group ends.
  const doc::Document shared = readRtf("{\\rtf1" + deep + "a{\\b b}c" + deepEnd + "d}");
  EXPECT_EQ(plain(shared), "abcd");
  EXPECT_TRUE(shared.paragraphs.at(0).runs.at(1).format.bold);
  // The group around "b" gets no state of its own, so its bold is set on the shared deepest state
  // and still holds for "c". The two letters have the same format and form one run.
  EXPECT_TRUE(shared.paragraphs.at(0).runs.at(1).text == u"bc");
  EXPECT_FALSE(shared.paragraphs.at(0).runs.back().format.bold);
  // With one brace fewer the bold group still gets its own level. "b" is then a run by itself,
  // while "c" and "d" share a format and merge, which makes three runs.
  const doc::Document within = readRtf("{\\rtf1" + deep.substr(1) + "a{\\b b}c" + deepEnd.substr(1) + "d}");
  EXPECT_EQ(within.paragraphs.at(0).runs.size(), 3u);

  const std::string fallback(RtfReader::kMaxUnicodeSkip + 3, 'x');
  const struct {
    std::string rtf;
    std::string text;
  } skips[] = {
      {"{\\rtf1\\uc" + std::to_string(RtfReader::kMaxUnicodeSkip) + "\\u1055 " + fallback + "}", "Пxxx"},
      {"{\\rtf1\\uc2147483647\\u1055 " + fallback + "}", "Пxxx"},
      {"{\\rtf1\\uc99999999999999999999\\u1055 " + fallback + "}", "Пxxx"},
      {"{\\rtf1\\uc-3\\u1055 xy}", "Пxy"},
  };
  for (const auto& c : skips) EXPECT_EQ(plain(readRtf(c.rtf)), c.text) << c.rtf;

  // Sizes up to the limit are kept and larger ones cut to it, including 2147483648, which no
  // longer fits a 32-bit int. A negative size gives the default.
  const struct {
    std::string rtf;
    int halfPoints;
  } sizes[] = {
      {"{\\rtf1\\fs" + std::to_string(RtfReader::kMaxHalfPoints) + " a}", RtfReader::kMaxHalfPoints},
      {"{\\rtf1\\fs" + std::to_string(RtfReader::kMaxHalfPoints + 1) + " a}", RtfReader::kMaxHalfPoints},
      {"{\\rtf1\\fs2147483648 a}", RtfReader::kMaxHalfPoints},
      {"{\\rtf1\\fs-20 a}", doc::CharFormat{}.halfPoints},
  };
  for (const auto& c : sizes) {
    EXPECT_EQ(readRtf(c.rtf).paragraphs.at(0).runs.at(0).format.halfPoints, c.halfPoints) << c.rtf;
  }

  // A \bin length far past the end takes what is left, and allocates nothing for it.
  EXPECT_EQ(plain(readRtf("{\\rtf1 a\\bin2147483647 bcd")), "a");
}

TEST(RtfReader, SurvivesHostileNumbers) {
  const std::vector<std::string> cases = {
      "{\\rtf1\\fs99999999999999999999 a\\cf-99999999999999 b\\uc99999999 \\u99999999999 c}",
      "{\\rtf1\\u-99999999999?x\\bin99999999999999",
      "{\\rtf1\\bin-5 a}",
      "{\\rtf1{\\colortbl;\\red99999999999\\green-99999999999;}\\cf1 a}",
      "{\\rtf1\\f-2147483648 a\\deff-2147483648 b}",
      "{\\rtf1\\" + std::string(100000, 'a') + " x}",
      "{\\rtf1\\b" + std::string(100000, '9') + " x}",
  };
  // Surviving here means returning with at least one paragraph, even where the number has too many
  // digits for any integer type or the control word is 100000 letters long.
  for (const std::string& c : cases) EXPECT_FALSE(readRtf(c).paragraphs.empty());
  const doc::Document doc = readRtf(cases[3]);
  // Colour components of any size are clamped: the huge red becomes 255, the negative green 0, and
  // blue, which is not given, stays 0.
  EXPECT_EQ(doc.paragraphs.at(0).runs.at(0).format.color, (doc::Color{255, 0, 0}));
}

TEST(RtfReader, ReadsEveryTruncationOfAFile) {
  const std::string whole = lectorel::testing::testData("rtf/two-paragraphs.rtf");
  // Runs from the empty input up to and including the whole file, so that the cut falls once
  // inside every control word, escape and group. Even no bytes at all must give a paragraph.
  for (std::size_t n = 0; n <= whole.size(); ++n) {
    EXPECT_FALSE(readRtf(whole.substr(0, n)).paragraphs.empty()) << n;
  }
}

TEST(RtfReader, ReadsRandomBytes) {
  // The fixed seed gives the same inputs on every run, so a failure can be repeated.
  std::mt19937 random(20261215);
  // Mostly braces, backslashes, digits and letters of control words, so that random picks often
  // form something the reader has to interpret rather than plain text.
  const std::string alphabet = "{}\\'abfsu0123456789- \r\n*~binpar\xcf\x00";
  for (int round = 0; round < 2000; ++round) {
    std::string bytes(random() % 200, ' ');
    for (char& c : bytes) c = alphabet[random() % alphabet.size()];
    // Half of the rounds start with a header, because input with and without one is treated
    // differently once the braces close.
    if (round % 2) bytes = "{\\rtf1" + bytes;
    EXPECT_FALSE(readRtf(bytes).paragraphs.empty());
  }
}

// A reader that never takes a stretch of text at once: every byte comes as its token.
class TokenByTokenReader : public RtfReader {
public:
  // Zero tells the reader that no bytes were taken here, which leaves them to the token path.
  std::size_t textStretch(std::string_view) override { return 0; }
};

// Text taken in stretches, plain and escaped, reads as it does token by token: the same
// document and the same repairs, whatever stands around the stretches.
TEST(RtfReader, TextInStretchesReadsAsTokenByToken) {
  // These put escaped text next to things that can end or alter a stretch: line ends, bad hex
  // digits, fallback still to be skipped, hidden text, font tables and changes of charset, table
  // cells, and the end of the document. The last case gives its length of 26 because it holds zero
  // bytes.
  std::vector<std::string> cases = {
      lectorel::testing::testData("rtf/two-paragraphs.rtf"),
      "{\\rtf1\\ansicpg1251 \\'cf\\'f0\\'e8 \\'e2\\'e5\\'f2, world\\par\r\n\\'c0\\'}",
      "{\\rtf1 a\\'c0\\'zz b\\'3 c\\'\\'e0\\'E0\r\n\\'e0\\\\'e0{\\b x}\\'e0}",
      "{\\rtf1 \\uc2\\u1234 ab cd\\'e0\\'e1\\'e2 x\\v hidden\\'e0\\v0 shown\\'01\\'09\\'1f}",
      "{\\rtf1{\\fonttbl{\\f0\\fcharset204 A\\'c0b;}{\\f1\\fcharset128 J;}}\\f1 \\'81\\'40 x\\f0 \\'c0 y}",
      "{\\rtf1 a\\intbl b\\cell c\\par d\\cell\\row e\\'e0}tail\\'e1",
      std::string("{\\rtf1 a\0b\\'e0\0\\'e1\r\\'e2\n}", 26),
  };
  std::mt19937 random(20261231);
  const std::string alphabet = "{}\\'abcef0189 \r\n\t*~\xcf\x00";
  for (int round = 0; round < 3000; ++round) {
    std::string bytes(random() % 300, ' ');
    for (char& c : bytes) c = alphabet[random() % alphabet.size()];
    cases.push_back((round % 2 ? "{\\rtf1\\ansicpg1251 " : "") + bytes);
  }
  // Both readers are new for each input, so the repairs compared belong to these bytes alone. The
  // input is printed on failure, as the random ones have no name.
  for (const std::string& bytes : cases) {
    RtfReader stretches;
    TokenByTokenReader tokens;
    EXPECT_EQ(stretches.read(bytes), tokens.read(bytes)) << bytes;
    EXPECT_EQ(stretches.repairs(), tokens.repairs()) << bytes;
  }
}

}  // namespace
}  // namespace rtf
