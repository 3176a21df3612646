/*
 * Raw bytes go into readPlainText and the document that comes out is compared paragraph by
 * paragraph; isTextFile is asked separately whether such bytes should count as a text at all. The
 * two are independent: the reader turns even binary data into paragraphs, while the check is what
 * tells texts from other files. The helper `lines` reduces a document to one string per paragraph,
 * so text, line ends and encoding are compared apart from formats, which have a test of their own.
 */
#include "plaintextreader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rtf {
namespace {

// Joins the runs of each paragraph, so the comparison does not depend on how a line is split into
// runs. A paragraph without runs still gives an empty string, which keeps empty lines countable.
std::vector<std::u16string> lines(const doc::Document& doc) {
  std::vector<std::u16string> out;
  for (const doc::Paragraph& p : doc.paragraphs) {
    std::u16string text;
    for (const doc::Run& r : p.runs) text += r.text;
    out.push_back(text);
  }
  return out;
}

using Lines = std::vector<std::u16string>;

TEST(PlainTextReader, ReadsLinesInEitherEncoding) {
  struct Case {
    std::string bytes;
    Lines expected;
  };
  // N line ends give N + 1 paragraphs: "a\r\n" ends in an empty one, and "\r\r\n" is a CR and a CR
  // LF, so three. Strings with a NUL need their length spelled out (zero, NUL, byte, \x01 is 10),
  // or they would end at the NUL. One sequence that is not UTF-8 turns the whole text into
  // Windows-1251, but after a BOM the bytes stay UTF-8 and the broken one becomes U+FFFD.
  const std::vector<Case> cases = {
      {"", {u""}},
      {"one", {u"one"}},
      {"a\r\nb\nc\rd", {u"a", u"b", u"c", u"d"}},
      {"a\r\n", {u"a", u""}},
      {"\n\n", {u"", u"", u""}},
      {"\r\r\n", {u"", u"", u""}},
      {"tab\there", {u"tab\there"}},
      {std::string("zero\0byte\x01", 10), {u"zerobyte"}},
      {"\xcf\xf0\xe8\xe2\xe5\xf2 \xb8\xb9", {u"Привет ё№"}},              // Windows-1251
      {"\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82", {u"Привет"}},  // UTF-8
      {"\xef\xbb\xbfplain", {u"plain"}},                                  // BOM, ASCII only
      {"\xef\xbb\xbf\xff", {u"\uFFFD"}},                                  // BOM, broken
      {"caf\xc3\xa9 \xf0\x9f\x98\x80", {u"café \U0001F600"}},
      {"\xc3\xa9\xcf", {u"Г©П"}},       // not valid UTF-8 as a whole
      {"\xed\xa0\x80", {u"н\u00A0Ђ"}},  // an encoded surrogate is not UTF-8
  };
  for (const Case& c : cases)
    EXPECT_EQ(lines(readPlainText(c.bytes, doc::CharFormat{})), c.expected) << c.bytes;
}

TEST(PlainTextReader, GivesEveryParagraphTheFormat) {
  doc::CharFormat f;
  f.halfPoints = 24;
  f.bold = true;
  const doc::Document doc = readPlainText("a\n\nb", f);
  ASSERT_EQ(doc.paragraphs.size(), 3u);
  for (const doc::Paragraph& p : doc.paragraphs) {
    EXPECT_EQ(p.endFormat, f);
    for (const doc::Run& r : p.runs) EXPECT_EQ(r.format, f);
  }
  // The empty line has no run, not a run of empty text, so its format is kept in endFormat alone.
  EXPECT_TRUE(doc.paragraphs[1].runs.empty());
}

TEST(PlainTextReader, KeepsALongFileWhole) {
  const std::string line(1000, 'x');
  std::string bytes;
  for (int i = 0; i < 600; ++i) bytes += line + "\r\n";
  const doc::Document doc = readPlainText(bytes, doc::CharFormat{});
  EXPECT_EQ(doc.paragraphs.size(), 601u);
  // Index 599 is the last full line; paragraph 601 is the empty rest after the final CR LF. The
  // whole line has to be in its first run.
  EXPECT_EQ(doc.paragraphs[599].runs.at(0).text.size(), 1000u);
}

// A picture renamed ".txt": every byte value, zeros and runs of line ends.
TEST(PlainTextReader, ReadsBinaryFilesAsText) {
  std::string everyByte;
  for (int b = 0; b < 256; ++b) everyByte += static_cast<char>(b);
  const std::string png = std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) + everyByte + everyByte;
  // In "line ends" the last CR and the first LF make one CR LF: 65536 + 65536 - 1 line ends, so
  // 131072 paragraphs. Zeros are dropped and leave one empty paragraph.
  const struct {
    std::string name;
    std::string bytes;
    std::size_t paragraphs;
  } cases[] = {
      {"every byte", everyByte, 3},            // LF, then CR
      {"picture header", png, 1 + 3 + 2 + 2},  // CR LF, LF and CR in the header, LF and CR in each run
      {"zeros", std::string(1 << 20, '\0'), 1},
      {"line ends", std::string(1 << 16, '\r') + std::string(1 << 16, '\n'), (1u << 16) + (1u << 16)},
  };
  for (const auto& c : cases) {
    const doc::Document doc = readPlainText(c.bytes, doc::CharFormat{});
    EXPECT_EQ(doc.paragraphs.size(), c.paragraphs) << c.name;
    for (const std::u16string& line : lines(doc)) {
      for (char16_t ch : line) EXPECT_TRUE(ch >= 0x20 || ch == u'\t') << c.name << ": " << int(ch);
    }
  }
}

// What the window refuses to open as a text: NUL bytes, control bytes, or bytes that are neither
// UTF-8 nor Windows-1251 whose upper half is mostly letters.
TEST(PlainTextReader, TellsTextsFromOtherFiles) {
  // Letters must be more than half of the upper-half bytes: 2 of 4 is refused, 3 of 5 passes. One
  // control byte among 203 is tolerated, 4 among 5 are not, and a single NUL is enough to refuse.
  const struct {
    const char* what;
    std::string bytes;
    bool text;
  } cases[] = {
      {"empty", "", true},
      {"ASCII", "plain words, 12 and 13.\r\n", true},
      {"UTF-8", "Привет, телефон!", true},
      {"UTF-8 with its mark", "\xEF\xBB\xBFтекст", true},
      {"Windows-1251", "\xcf\xf0\xe8\xe2\xe5\xf2, \xf2\xe5\xeb\xe5\xf4\xee\xed!", true},
      {"Windows-1251 with Ё", "\xa8\xeb\xea\xe0 \xb8\xe6", true},
      {"a NUL in ASCII", std::string("ab\0cd", 5), false},
      {"a NUL in UTF-8", std::string("\xd0\x9f\0", 3), false},
      {"signs of the upper half", "\x80\x85\x99\x91\x92\x93\x94\x95\x96\x97 \x86\x87", false},
      {"letters exactly half", "\xe0\xe0\x85\x85", false},
      {"letters more than half", "\xe0\xe0\xe0\x85\x85", true},
      {"control bytes", "\x01\x02\x03\x04\xe0", false},
      {"control bytes in UTF-8", "\x01\x02\x03 abc", false},
      {"code in Windows-1251", "if (a<b && c>0) { x = y; } // \xea\xee\xed\xe5\xf6", true},
      {"markup in Windows-1251", "a<b & c> </pre><!-- <b>x</b>\r\n&lt; &amp;\r\n\xca\xee\xed\xe5\xf6", true},
      {"an old text ending in Ctrl+Z", std::string(200, 'a') + "\xe0\xe1\x1a", true},
  };
  for (const auto& c : cases) EXPECT_EQ(isTextFile(c.bytes), c.text) << c.what;
}

}  // namespace
}  // namespace rtf
