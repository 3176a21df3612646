/*
 * Builds small document models, writes them as RTF and checks the bytes against reference files or
 * literal text, or reads them back and compares the models. The helpers at the top and empty()
 * further down make the formats and paragraphs for nearly all the cases. A model used in a round
 * trip has to be one the reader can rebuild, which limits the formats that empty paragraphs may
 * carry.
 */
#include "rtfreader.h"
#include "rtfwriter.h"
#include "testdata.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace rtf {
namespace {

using lectorel::testing::testData;

// Sizes are in half points, so 24 means 12 points. Fields not set here keep the CharFormat
// defaults, which other tests use directly as doc::CharFormat{}.
doc::CharFormat format(int halfPoints, doc::Color color = {128, 0, 0}) {
  doc::CharFormat f;
  f.halfPoints = halfPoints;
  f.color = color;
  return f;
}

// Takes its argument by value, so the caller's format stays as it was and calls can be nested.
doc::CharFormat bold(doc::CharFormat f) {
  f.bold = true;
  return f;
}
doc::CharFormat underlined(doc::CharFormat f) {
  f.underline = true;
  return f;
}

doc::Paragraph paragraph(std::vector<doc::Run> runs) {
  doc::Paragraph p;
  // Must come before the move, which takes the runs away. The list must not be empty, since back()
  // needs an element; empty() below builds paragraphs without runs.
  p.endFormat = runs.back().format;
  p.runs = std::move(runs);
  return p;
}

// Two paragraphs in dark red: a greeting at 12 points with one bold word, then
// a tab, an underlined letter, ё at 9 points and a word at 8 points.
doc::Document twoParagraphs() {
  return doc::Document{{
      paragraph({{u"Привет, ", format(24)}, {u"world", bold(format(24))}, {u"!", format(24)}}),
      paragraph(
          {{u"\t", format(18)}, {u"x", underlined(format(18))}, {u" ё", format(18)}, {u"end", format(16)}}),
  }};
}

TEST(RtfWriter, WritesTheFiveLinesThatThePageExportExpects) {
  EXPECT_TRUE(lectorel::testing::matchesGolden(writeRtf(twoParagraphs()), "rtf/two-paragraphs.rtf"));
}

TEST(RtfWriter, ReadingWhatItWroteGivesTheSameModel) {
  EXPECT_EQ(readRtf(writeRtf(twoParagraphs())), twoParagraphs());
}

// With no runs, the only format such a paragraph has is endFormat.
doc::Paragraph empty(const doc::CharFormat& f) {
  doc::Paragraph p;
  p.endFormat = f;
  return p;
}

// Reading an input and writing the model gives the reference; the reference is
// a fixed point (a character outside the code page is lost on the first write).
TEST(RtfWriter, RewritesReadFilesAsTheirReferences) {
  // The loop variable is a std::string so that the names can be joined to the literals with "+",
  // which two char pointers do not allow.
  for (const std::string name : {"imported-page", "other-writer"}) {
    const doc::Document doc = readRtf(testData("rtf/" + name + ".rtf"));
    const std::string written = writeRtf(doc);
    EXPECT_TRUE(lectorel::testing::matchesGolden(written, "rtf/" + name + ".written.rtf")) << name;
    EXPECT_EQ(writeRtf(readRtf(written)), written) << name;
  }
}

TEST(RtfWriter, RoundTripsAssortedDocuments) {
  // This face is given Cyrillic text below although its charset is 0, so the letters have to
  // survive a font that is not marked as Russian.
  doc::CharFormat latin;
  latin.face = "Times New Roman";
  latin.charset = 0;
  doc::CharFormat italicStruck = format(20, {0, 0, 255});
  italicStruck.italic = true;
  italicStruck.strikeOut = true;
  doc::CharFormat chinese;
  chinese.face = "微软雅黑";
  chinese.charset = 134;
  // Empty paragraphs here carry the format already in force, or the default at the start, because
  // the writer writes no format words for them and another format would not come back. The text
  // "\\b not a word" must return as characters and not switch bold on, and the emoji must return
  // as its two UTF-16 units.
  const std::vector<doc::Document> cases = {
      doc::Document{{empty(doc::CharFormat{})}},
      doc::Document{{paragraph({{u"a", chinese}})}},
      doc::Document{{paragraph({{u"a", doc::CharFormat{}}}), empty(doc::CharFormat{})}},
      doc::Document{{empty(doc::CharFormat{}), empty(doc::CharFormat{}), paragraph({{u"x", format(18)}})}},
      doc::Document{{paragraph({{u"back\\slash {braces}", doc::CharFormat{}}})}},
      doc::Document{{paragraph({{u"line\u2028break\ttab", bold(doc::CharFormat{})}})}},
      doc::Document{{paragraph({{u"Привет ", latin}, {u"mix", italicStruck}, {u"№ ёЁ", doc::CharFormat{}}})}},
      doc::Document{{paragraph({{u"\\b not a word", doc::CharFormat{}}}), empty(doc::CharFormat{})}},
      doc::Document{
          {paragraph({{u"x", format(24)}}), empty(format(24)), paragraph({{u"y", doc::CharFormat{}}})}},
      doc::Document{{paragraph({{u"→é😀 中", bold(doc::CharFormat{})}})}},
  };
  for (const doc::Document& doc : cases) {
    const std::string rtf = writeRtf(doc);
    EXPECT_EQ(readRtf(rtf), doc) << rtf;
  }
}

TEST(RtfWriter, WritesTheCharactersByTheCodePage) {
  struct Case {
    std::u16string text;
    std::string written;  // after the opening format words
  };
  const std::vector<Case> cases = {
      {u"\\{}", " \\\\\\{\\}"},
      {u"ЯяЁё№", " \\'df\\'ff\\'a8\\'b8\\'b9"},
      {u"€—«»", " \\'88\\'97\\'ab\\'bb"},
      {u"é中", " \\u233?\\u20013?"},
      {u"\U0001F600", " \\u-10179?\\u-8704?"},
      {u"\uFFFF", " \\u-1?"},
      {u"a\tb", " a\\tab b"},
      {u"\t\t", "\\tab \\tab "},
  };
  for (const Case& c : cases) {
    const std::string rtf = writeRtf(doc::Document{{paragraph({{c.text, doc::CharFormat{}}})}});
    // Only the tail is compared, so the font and colour tables do not matter here. The space that
    // ends "\\fs18" is part of each case, because a tab needs none: "\\tab" itself ends the word
    // before it.
    const std::string expected = "\\pard\\cf1\\f0\\fs18" + c.written + "\\par\r\n}\r\n";
    EXPECT_TRUE(rtf.ends_with(expected)) << rtf;
  }
}

// Words before "\\par" or the end would change nothing that follows them.
TEST(RtfWriter, WritesAFormatOnlyRightBeforeACharacterItAppliesTo) {
  struct Case {
    const char* name;
    doc::Document doc;
    std::string body;  // after "\\pard"
  };
  // The writer compares a character's format with the last one it wrote, not with that of the
  // previous run. In the second case the empty paragraph's bold and 8 points leave no trace, so y
  // needs only "\\fs18" after "\\fs24" and no word to end bold.
  const Case cases[] = {
      {"bold to the end", doc::Document{{paragraph({{u"a", bold(format(18))}})}},
       "\\cf1\\f0\\fs18\\b a\\par\r\n}\r\n"},
      {"empty paragraph in another format",
       doc::Document{
           {paragraph({{u"x", format(24)}}), empty(bold(format(16))), paragraph({{u"y", format(18)}})}},
       "\\cf1\\f0\\fs24 x\\par\r\n\\par\r\n\\fs18 y\\par\r\n}\r\n"},
      {"a tab counts", doc::Document{{paragraph({{u"a", format(18)}, {u"\t", bold(format(18))}})}},
       "\\cf1\\f0\\fs18 a\\b\\tab \\par\r\n}\r\n"},
      {"not before a line break",
       doc::Document{{paragraph({{u"a", format(18)}, {u"\u2028b", bold(format(18))}})}},
       "\\cf1\\f0\\fs18 a\\line \\b b\\par\r\n}\r\n"},
      {"empty document", doc::Document{{empty(bold(format(24)))}}, "\\par\r\n}\r\n"},
  };
  for (const Case& c : cases) {
    const std::string rtf = writeRtf(c.doc);
    EXPECT_TRUE(rtf.ends_with("\\pard" + c.body)) << c.name << ": " << rtf;
  }
}

TEST(RtfWriter, SkipsRunsWithoutWritableCharacters) {
  // The middle run holds only control characters, which are dropped together with their format.
  // The b therefore follows a directly and needs "\\b" but no size, as 18 is still in force.
  const doc::Document doc{
      {paragraph({{u"a", format(18)}, {u"\x01\x02", format(24)}, {u"b", bold(format(18))}})}};
  const std::string rtf = writeRtf(doc);
  EXPECT_TRUE(rtf.ends_with("\\fs18 a\\b b\\par\r\n}\r\n")) << rtf;
  EXPECT_EQ(rtf.find("fs24"), std::string::npos);
}

TEST(RtfWriter, ListsFontsAndColoursInOrderOfFirstUse) {
  doc::CharFormat times;
  times.face = "Times New Roman";
  times.charset = 0;
  times.color = {0, 0, 255};
  // Fonts count from 0, but colours from 1, because the lone ";" opens the table with an empty
  // entry 0. The third run goes back to the first font, "\\f0", yet its black is new and gets
  // "\\cf3". The size is not repeated, as all three runs have 18.
  const doc::Document doc{{paragraph({{u"a", format(18)}, {u"b", times}, {u"c", doc::CharFormat{}}})}};
  const std::string rtf = writeRtf(doc);
  EXPECT_TRUE(rtf.starts_with(
      "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049{\\fonttbl{\\f0\\fnil\\fcharset204 Arial;}"
      "{\\f1\\fnil\\fcharset0\\cpg1251 Times New Roman;}}\r\n"
      "{\\colortbl ;\\red128\\green0\\blue0;\\red0\\green0\\blue255;\\red0\\green0\\blue0;}\r\n"
      "\\viewkind4\\uc1\\pard\\cf1\\f0\\fs18 a\\cf2\\f1 b\\cf3\\f0 c\\par\r\n"))
      << rtf;
}

TEST(RtfWriter, WritesAnEmptyDocumentAsOneEmptyParagraph) {
  const std::string rtf = writeRtf(doc::Document{});
  // The tables still list the default font and colour, although no character uses them and no
  // format word follows "\\pard".
  EXPECT_EQ(rtf,
            "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049{\\fonttbl{\\f0\\fnil\\fcharset204 Arial;}}\r\n"
            "{\\colortbl ;\\red0\\green0\\blue0;}\r\n"
            "\\viewkind4\\uc1\\pard\\par\r\n}\r\n");
  EXPECT_EQ(readRtf(rtf), doc::Document{{empty(doc::CharFormat{})}});
}

}  // namespace
}  // namespace rtf
