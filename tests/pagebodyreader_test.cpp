/*
 * Feeds short pieces of RTF to the page body reader and compares the HTML it appends, byte for
 * byte. A table covers control words, tags, sizes, line ends, escapes and Unicode, one rule to a
 * row; two further tests change the sizes and pass oversized numbers. Expected pages often end
 * with tags still open, because the reader does not close them at the end of its input.
 */
#include "pagebodyreader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each call builds a new reader, so no bold, size or skip count passes from one row to the next.
// The sizes are big, medium and small in points, while \fs counts half-points: \fs24 is 12 and
// big, \fs18 is 9 and medium, \fs16 is 8 and small.
std::string body(std::string_view rtf, std::array<int, 3> sizes = {12, 9, 8}) {
  std::string out;
  phonepage::PageBodyReader(sizes).read(rtf, out);
  return out;
}

struct Case {
  const char* name;
  std::string rtf;
  std::string page;
};

TEST(PageBodyReader, Rows) {
  const Case cases[] = {
      // Control words and their delimiter.
      {"the space after a word is its delimiter", "\\b x\\b0 y", "<b>x</b>y"},
      {"a second space is text", "\\b  x", "<b> x"},
      {"a word ends at any other byte", "\\b,x\\b0!", "<b>,x</b>!"},
      {"words are matched by name and number", "\\bin x\\boxy", "x"},
      {"the number is read by value", "\\b00 x\\b1 y\\b-0 z\\b7 w", "x<b>y</b>z<b>w"},
      {"a minus without digits is not part of the word", "\\b- x", "<b>- x"},
      {"digits after the minus", "\\fs-24 x", "</big></small>x"},
      // Bold and underline, only where they change.
      {"bold off at first", "\\b0 x\\b0 y", "xy"},
      {"bold on twice", "\\b x\\b y\\b0 z", "<b>xy</b>z"},
      {"underline words", "\\ul a\\ulnone b\\ul1 c\\ul0 d\\ulnone1 e", "<u>a</u>b<u>c</u>de"},
      {"underline already off", "\\ulnone a\\ul0 b", "ab"},
      // Sizes.
      {"the three sizes", "\\fs24 a\\fs18 b\\fs16 c", "<big>a</big></small>b<small>c"},
      {"first size always writes", "\\fs18 a", "</big></small>a"},
      {"unknown size is medium", "\\fs20 a\\fs18 b\\fs48 c", "</big></small>abc"},
      {"a size without number is medium", "\\fs24 a\\fs b", "<big>a</big></small>b"},
      {"same tag not repeated", "\\fs24 a\\fs24 b\\fs024 c", "<big>abc"},
      // Tabs and line ends.
      {"tab", "a\\tab b", "a        b"},
      {"tab with a number", "\\tab3 x", "        x"},
      {"par and line", "a\\par b\\line c\\par0 d", "a\r\nb\r\nc\r\nd"},
      {"raw line ends vanish", "a\r\nb\rc\nd", "abcd"},
      {"backslash and line end", "a\\\r\nb\\\nc", "a\r\nb\r\nc"},
      // Symbols.
      {"typed specials", "\\\\ \\{ \\}", "\\ { }"},
      {"no-break space", "a\\~b", "a\u00A0b"},
      {"other symbols show nothing", "a\\-b\\*c\\_d\\|e", "abcde"},
      {"lone backslash at the end", "a\\", "a"},
      {"braces vanish", "{a{b}c}}", "abc"},
      {"other words vanish", "\\cf3 \\f5 \\i \\strike \\lang1049 \\pard\\highlight1 \\uc1 x", "x"},
      // What a browser would take as markup, however it is written.
      {"markup characters as entities", "<p> & </p>", "&lt;p&gt; &amp; &lt;/p&gt;"},
      {"escaped markup characters", "\\'3c\\'26\\'3E", "&lt;&amp;&gt;"},
      {"unicode markup characters", "\\u60?\\u38?\\u62?", "&lt;&amp;&gt;"},
      {"a typed entity", "&lt;&amp;", "&amp;lt;&amp;amp;"},
      {"a fallback markup character is skipped", "\\u8594<x", "→x"},
      // Bytes and escapes.
      {"hex escape either case", "\\'cf\\'CF\\'Cf", "ППП"},
      {"yo", "\\'b8\\'a8", "ёЁ"},
      {"raw Windows-1251 bytes", "\xCF\xF0\xE8\xE2\xE5\xF2", "Привет"},
      {"unassigned byte gives nothing",
       "a\\'98b\x98"
       "c",
       "abc"},
      {"escape without two hex digits", "a\\'cx\\'", "acx"},
      {"escape of an escape", "\\'\\'cf", "П"},
      {"control bytes unchanged", "a\x01\tb", "a\x01\tb"},
      {"escape below 0x20", "\\'09", "\t"},
      // Unicode.
      {"unicode with fallback", "\\u8594?x", "→x"},
      {"negative unit", "\\u-3?", "\uFFFD"},
      {"surrogate pair", "\\u-10179?\\u-8704?", "😀"},
      {"surrogates across braces and words", "\\u-10179?{\\i}\\b0 \\u-8704?", "😀"},
      {"a character between drops the high half", "\\u-10179?a\\u-8704?", "a"},
      {"a tag between drops the high half", "\\u-10179?\\b \\u-8704?", "<b>"},
      {"a line end between drops the high half", "\\u-10179?\\par \\u-8704?", "\r\n"},
      {"lone low half", "\\u-8704?x", "x"},
      {"lone high half at the end", "x\\u-10179?", "x"},
      {"fallback of two", "\\uc2\\u8594??x", "→x"},
      {"no fallback", "\\uc0\\u8594 x", "→x"},
      {"fallback counts escapes and symbols", "\\uc3\\u8594\\'cf\\\\\\~x", "→x"},
      {"fallback counts tab", "\\u8594\\tab x", "→x"},
      {"fallback counts the unassigned byte", "\\u8594\\'98x", "→x"},
      {"tags and line ends act during the fallback", "\\uc2\\u8594\\b\\par ??x", "→<b>\r\nx"},
      {"a unicode word starts a new count", "\\uc2\\u8594?\\u8594??x", "→→x"},
      {"unicode out of range", "\\u65536 x\\u-32769 y\\u z", "xyz"},
      {"highest unit", "\\u65535 x", "\uFFFF"},
      {"unicode skip held to range", "\\uc-5\\u8594?", "→?"},
  };
  for (const auto& c : cases) EXPECT_EQ(body(c.rtf), c.page) << c.name;
}

TEST(PageBodyReader, SizesFollowTheSettings) {
  // \fs8 is 4 points and small, \fs100 is 50 and big. \fs24 is 12 points, which matches none of
  // these three sizes and so falls back to medium, although it is big under the default sizes.
  EXPECT_EQ(body("\\fs8 a\\fs100 b\\fs24 c", {50, 9, 4}), "<small>a<big>b</big></small>c");
}

TEST(PageBodyReader, HugeNumbersStayHarmless) {
  EXPECT_EQ(body("\\b99999999999999999999999 x\\fs99999999999999999999 y\\uc99999999999999 \\u8594"),
            "<b>x</big></small>y→");
}

}  // namespace
