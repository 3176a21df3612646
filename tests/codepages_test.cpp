/*
 * Checks single-byte decoding and the charset mapping against fixed values, so that a wrong table
 * entry is reported with its code page and byte.
 */
#include "codepages.h"

#include <gtest/gtest.h>

namespace codec {
namespace {

TEST(CodePages, DecodesTheUpperHalf) {
  struct Case {
    int codePage;
    unsigned char byte;
    char16_t expected;
  };
  // U+FFFD is expected where a byte alone gives no character: 0x98 in 1251, or 0xB0 in 936, where
  // 'a' still decodes.
  const Case cases[] = {
      {1251, 0xCF, u'П'}, {1251, 0xB8, u'ё'}, {1251, 0xB9, u'№'}, {1251, 0x98, u'\uFFFD'},
      {1252, 0xE9, u'é'}, {1252, 0x80, u'€'}, {1252, 0x9F, u'Ÿ'}, {1252, 0x81, u'\uFFFD'},
      {1250, 0xC8, u'Č'}, {1250, 0x9A, u'š'}, {1250, 0xF8, u'ř'}, {1250, 0xFF, u'˙'},
      {437, 0xF1, u'±'},  {437, 0x80, u'Ç'},  {437, 0xE0, u'α'},  {936, 0xB0, u'\uFFFD'},
      {936, 'a', u'a'},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(decodeByte(c.codePage, c.byte), c.expected) << c.codePage << " " << int(c.byte);
  }
}

TEST(CodePages, MapsCharsetsBothWays) {
  EXPECT_EQ(codePageOfCharset(204), 1251);
  EXPECT_EQ(codePageOfCharset(0), 1252);
  EXPECT_EQ(codePageOfCharset(238), 1250);
  // 0 is the answer when the charset picks no code page.
  EXPECT_EQ(codePageOfCharset(1), 0);
  EXPECT_EQ(charsetOfCodePage(1251), 204);
  EXPECT_EQ(charsetOfCodePage(1252), 0);
  EXPECT_EQ(charsetOfCodePage(1250), 238);
}

}  // namespace
}  // namespace codec
