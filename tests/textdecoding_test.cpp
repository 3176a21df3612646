/*
 * Checks the project's text decoders and its encoding names against expectations that come from
 * outside them. Texts and single bytes are compared with the C library's iconv, and fixed byte
 * strings pin down what that comparison does not reach: byte order marks, broken UTF-16 and
 * malformed UTF-8. One table of encodings drives both iconv tests, so a row added there is covered
 * by each of them as far as it applies. The name tests then go from spelling to encoding and back.
 */
#include "textdecoding.h"

#include <gtest/gtest.h>

#include "encodingnames.h"
#include "iconvtext.h"
#include "utf8.h"

namespace {

using codec::TextEncoding;
using lectorel::testing::iconvFromUtf8;

// Expected texts pass through the project's own UTF-8 decoding, so an error there also fails the
// rows of the other encodings.
std::u16string utf16(std::string_view utf8) { return codec::decodeText(utf8, TextEncoding::Utf8); }

struct Page {
  TextEncoding encoding;
  // Given to iconv as the target encoding. UTF-16 needs its byte order in the name, because plain
  // "UTF-16" lets iconv choose the order and write a mark first.
  const char* iconvName;
};

const Page kPages[] = {
    {TextEncoding::Windows1251, "CP1251"},   {TextEncoding::Koi8R, "KOI8-R"},
    {TextEncoding::Koi8U, "KOI8-U"},         {TextEncoding::Cp866, "CP866"},
    {TextEncoding::Iso8859_5, "ISO-8859-5"}, {TextEncoding::MacCyrillic, "MACCYRILLIC"},
    {TextEncoding::Utf16Le, "UTF-16LE"},     {TextEncoding::Utf16Be, "UTF-16BE"},
    {TextEncoding::Utf8, "UTF-8"},
};

// Every letter of the Russian alphabet in both cases, with the signs texts are punctuated with.
constexpr std::string_view kAlphabet =
    "Съешь же ещё этих мягких французских булок, да выпей чаю! "
    "ЁЖИК, ЦАПЛЯ И ЩУКА: ЮНЫЙ ЭЛЬФ ФЫРКНУЛ, ГРЫЗЯ ВОСЕМЬ ТЯЖЁЛЫХ ЪХ. 0123456789 (a-z) #%&\t";

TEST(TextDecoding, EachEncodingReadsBackWhatIconvWrote) {
  for (const Page& page : kPages) {
    for (const std::string_view text : {kAlphabet, std::string_view("Привет, мир!"), std::string_view("")}) {
      const auto bytes = iconvFromUtf8(page.iconvName, text);
      // The skip returns from the whole test, so rows after this one are not compared in that run.
      // The empty text does not end up here: iconv turns it into zero bytes, which is still a
      // value.
      if (!bytes) GTEST_SKIP() << "iconv has no " << page.iconvName;
      EXPECT_EQ(codec::decodeText(*bytes, page.encoding), utf16(text)) << page.iconvName << ": " << text;
    }
  }
}

// Every byte of the upper half against the C library's reading of it, where the C library has one.
TEST(TextDecoding, SingleByteTablesAgreeWithIconvByteForByte) {
  for (const Page& page : kPages) {
    if (!codec::isSingleByte(page.encoding)) continue;
    // An int counter, since an unsigned char would wrap from 0xFF to 0 and never reach the bound.
    for (int b = 0x80; b < 0x100; ++b) {
      const char16_t ours = codec::decodeByte(page.encoding, static_cast<unsigned char>(b));
      std::string utf8;
      codec::appendUtf8(utf8, ours);
      if (ours == u'\uFFFD') continue;  // unassigned, as in Windows-1251's 0x98
      // Apple's table puts the euro sign where the C library's older one has the currency sign.
      if (page.encoding == TextEncoding::MacCyrillic && b == 0xFF) {
        EXPECT_EQ(ours, u'€');
        continue;
      }
      // The check runs backwards: our character for the byte goes through iconv, which must return
      // that very byte.
      const auto back = iconvFromUtf8(page.iconvName, utf8);
      // Has to be an ASSERT, as the next line dereferences the result.
      ASSERT_TRUE(back.has_value()) << page.iconvName << " lacks the character of byte " << b;
      EXPECT_EQ(*back, std::string(1, static_cast<char>(b))) << page.iconvName << " byte " << b;
    }
  }
}

// These bytes are written out by hand, so the test holds without iconv. Windows-1251 and Mac
// Cyrillic differ here only in the capital, 0xCF against 0x8F.
TEST(TextDecoding, KnownBytesOfPrivet) {
  const std::u16string privet = u"Привет";
  EXPECT_EQ(codec::decodeText("\xF0\xD2\xC9\xD7\xC5\xD4", TextEncoding::Koi8R), privet);
  EXPECT_EQ(codec::decodeText("\x8F\xE0\xA8\xA2\xA5\xE2", TextEncoding::Cp866), privet);
  EXPECT_EQ(codec::decodeText("\xCF\xF0\xE8\xE2\xE5\xF2", TextEncoding::Windows1251), privet);
  EXPECT_EQ(codec::decodeText("\xBF\xE0\xD8\xD2\xD5\xE2", TextEncoding::Iso8859_5), privet);
  EXPECT_EQ(codec::decodeText("\x8F\xF0\xE8\xE2\xE5\xF2", TextEncoding::MacCyrillic), privet);
  EXPECT_EQ(codec::decodeText("\xA6\xA7\xA4\xAD", TextEncoding::Koi8U), u"іїєґ");
}

TEST(TextDecoding, ByteOrderMarksAreDroppedOnlyForTheirOwnEncoding) {
  // The literal is split because a hex escape takes in every hex digit after it, and "a" is one.
  EXPECT_EQ(codec::decodeText("\xEF\xBB\xBF"
                              "a",
                              TextEncoding::Utf8),
            u"a");
  // The length is given because a view made from a bare literal would end at the first zero byte.
  EXPECT_EQ(codec::decodeText(std::string_view("\xFF\xFE"
                                               "a\0",
                                               4),
                              TextEncoding::Utf16Le),
            u"a");
  EXPECT_EQ(codec::decodeText(std::string_view("\xFE\xFF\0a", 4), TextEncoding::Utf16Be), u"a");
  // In a single-byte encoding the same two bytes are ordinary letters and must stay.
  EXPECT_EQ(codec::decodeText("\xFF\xFE", TextEncoding::Windows1251), u"\u044F\u044E");
}

TEST(TextDecoding, Utf16PairsJoinAndWhatCannotBeReadIsReplaced) {
  struct Case {
    std::string_view bytes;
    std::u16string expected;
  };
  // The first row is the units D83D and DE00: 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600. A lone
  // half costs one U+FFFD and must not swallow the letter after it. CR LF comes through as two
  // characters.
  const Case cases[] = {
      {std::string_view("\x3D\xD8\x00\xDE", 4), u"\U0001F600"},  // a pair
      {std::string_view("\x3D\xD8"
                        "a\0",
                        4),
       u"\uFFFDa"},  // a high half alone
      {std::string_view("\x00\xDE"
                        "a\0",
                        4),
       u"\uFFFDa"},                                      // a low half alone
      {std::string_view("a\0\x3D\xD8", 4), u"a\uFFFD"},  // a high half at the end
      {std::string_view("a\0b", 3), u"a\uFFFD"},         // an odd last byte
      {std::string_view("\r\0\n\0", 4), u"\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(codec::decodeText(c.bytes, TextEncoding::Utf16Le), c.expected);
  EXPECT_EQ(codec::decodeText(std::string_view("\xD8\x3D\xDE\x00", 4), TextEncoding::Utf16Be), u"\U0001F600");
}

TEST(Utf8, EncodesEveryLengthAndDecodesStrictly) {
  std::string out;
  // One character for each UTF-8 length, from one byte to four.
  for (const char32_t ch : {U'A', U'П', U'€', U'😀'}) codec::appendUtf8(out, ch);
  EXPECT_EQ(out, "AП€😀");
  std::u32string back;
  // The bad tail has 2 + 3 + 4 + 2 = 11 bytes, hence eleven marks; folding the cut sequence into
  // one mark would give ten.
  codec::decodeUtf8(out + "\xC0\x8A\xED\xA0\x80\xF4\x90\x80\x80\xE2\x82",
                    [&back](char32_t ch) { back += ch; });
  // An overlong form, a surrogate, a code past U+10FFFF and a cut sequence: one U+FFFD a byte.
  EXPECT_EQ(back, U"AП€😀" + std::u32string(11, U'\uFFFD'));
  EXPECT_TRUE(codec::isValidUtf8(out));
  EXPECT_FALSE(codec::isValidUtf8("\xC0\x8A"));
}

TEST(EncodingNames, DisplayNamesAndAliasesInAnyCase) {
  struct Case {
    const char* name;
    TextEncoding encoding;
  };
  const Case cases[] = {
      {"cp1251", TextEncoding::Windows1251},
      {"Windows-1251", TextEncoding::Windows1251},
      {"KOI8-R", TextEncoding::Koi8R},
      {"koi8r", TextEncoding::Koi8R},
      {"koi8-u", TextEncoding::Koi8U},
      {"CP866", TextEncoding::Cp866},
      {"ibm866", TextEncoding::Cp866},
      {"DOS", TextEncoding::Cp866},
      {"iso-8859-5", TextEncoding::Iso8859_5},
      {"mac-cyrillic", TextEncoding::MacCyrillic},
      {"MacCyrillic", TextEncoding::MacCyrillic},
      {"x-mac-cyrillic", TextEncoding::MacCyrillic},
      {"utf-8", TextEncoding::Utf8},
      {"UTF8", TextEncoding::Utf8},
      {"utf-16le", TextEncoding::Utf16Le},
      {"utf-16be", TextEncoding::Utf16Be},
      {"utf-16", TextEncoding::Utf16Le},
  };
  for (const Case& c : cases) EXPECT_EQ(codec::parseEncodingName(c.name), c.encoding) << c.name;
  // Whatever name is displayed must itself parse back to the same encoding.
  for (const Case& c : cases)
    EXPECT_EQ(codec::parseEncodingName(codec::displayName(c.encoding)), c.encoding)
        << codec::displayName(c.encoding);
  EXPECT_EQ(codec::displayName(TextEncoding::Koi8R), "KOI8-R");
  EXPECT_EQ(codec::displayName(TextEncoding::Windows1251), "Windows-1251");
  EXPECT_EQ(codec::displayName(TextEncoding::Utf16Le), "UTF-16LE");
  // Names must match in full: a bare "koi8" does not settle on either variant, and a trailing
  // space is not trimmed.
  for (const char* unknown : {"", "koi8", "cp1252", "utf-32", "latin1", "windows-1251 "})
    EXPECT_EQ(codec::parseEncodingName(unknown), std::nullopt) << unknown;
}

}  // namespace
