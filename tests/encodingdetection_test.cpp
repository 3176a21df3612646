#include "encodingdetection.h"

#include <gtest/gtest.h>

#include "encodingnames.h"
#include "iconvtext.h"

namespace {

using codec::TextEncoding;
using lectorel::testing::iconvFromUtf8;

struct Page {
  TextEncoding encoding;
  const char* iconvName;
};

const Page kCodePages[] = {
    {TextEncoding::Windows1251, "CP1251"},
    {TextEncoding::Koi8R, "KOI8-R"},
    {TextEncoding::Cp866, "CP866"},
    {TextEncoding::Iso8859_5, "ISO-8859-5"},
    {TextEncoding::MacCyrillic, "MACCYRILLIC"},
};

// Short texts, as people keep them: a title, a line, a dozen words, a paragraph.
const char* const kRussian[] = {
    "Привет, мир!",
    "Глава первая",
    "Я помню чудное мгновенье",
    "Всё смешалось в доме Облонских.",
    "Мой дядя самых честных правил, когда не в шутку занемог, он уважать себя заставил.",
    "Все счастливые семьи похожи друг на друга, каждая несчастливая семья несчастлива по-своему.",
    "В начале июля, в чрезвычайно жаркое время, под вечер один молодой человек вышел из своей "
    "каморки, которую нанимал от жильцов в С-м переулке, на улицу и медленно, как бы в "
    "нерешимости, отправился к К-ну мосту.",
};

const char* const kUkrainian[] = {
    "Ще не вмерла України і слава, і воля, ще нам, браття молодії, усміхнеться доля.",
    "Реве та стогне Дніпр широкий, сердитий вітер завива, додолу верби гне високі.",
};

TEST(EncodingDetection, ShortRussianTextsInEachCodePage) {
  for (const Page& page : kCodePages) {
    for (const char* text : kRussian) {
      const auto bytes = iconvFromUtf8(page.iconvName, text);
      if (!bytes) GTEST_SKIP() << "iconv has no " << page.iconvName;
      EXPECT_EQ(codec::displayName(readers::detectEncoding(*bytes)), codec::displayName(page.encoding))
          << text;
    }
  }
}

TEST(EncodingDetection, UkrainianKoi8IsKoi8U) {
  for (const char* text : kUkrainian) {
    const auto bytes = iconvFromUtf8("KOI8-U", text);
    if (!bytes) GTEST_SKIP() << "iconv has no KOI8-U";
    EXPECT_EQ(readers::detectEncoding(*bytes), TextEncoding::Koi8U) << text;
    EXPECT_EQ(readers::detectEncoding(*iconvFromUtf8("KOI8-R", kRussian[0])), TextEncoding::Koi8R);
  }
}

TEST(EncodingDetection, UnicodeByItsMarkOrItsBytes) {
  const std::string_view text = "Привет, мир!\r\nHello\r\n";
  struct Case {
    const char* iconvName;
    std::string_view mark;
    TextEncoding expected;
  };
  const Case cases[] = {
      {"UTF-8", "", TextEncoding::Utf8},
      {"UTF-8", "\xEF\xBB\xBF", TextEncoding::Utf8},
      {"UTF-16LE", "\xFF\xFE", TextEncoding::Utf16Le},
      {"UTF-16LE", "", TextEncoding::Utf16Le},
      {"UTF-16BE", "\xFE\xFF", TextEncoding::Utf16Be},
      {"UTF-16BE", "", TextEncoding::Utf16Be},
  };
  for (const Case& c : cases) {
    for (const std::string_view sample :
         {text, std::string_view("Only Latin letters here."), std::string_view("Кириллица")}) {
      const std::string bytes = std::string(c.mark) + *iconvFromUtf8(c.iconvName, sample);
      // UTF-8 without a mark needs a letter beyond ASCII; plain ASCII reads the same either way.
      const bool ascii = c.expected == TextEncoding::Utf8 && c.mark.empty() && sample.starts_with("Only");
      EXPECT_EQ(readers::detectEncoding(bytes), ascii ? TextEncoding::Windows1251 : c.expected)
          << c.iconvName << " " << c.mark.size() << " " << sample;
    }
  }
}

// Three units in four with a high byte of text (0 or 4) on one side make UTF-16: in a long text
// too, whose bytes are counted many at a time, and with a byte left over at its end.
TEST(EncodingDetection, UTF16WithoutAMarkIsToldAtThreeUnitsInFour) {
  constexpr std::size_t kUnits = 4000;
  for (const bool bigEndian : {false, true}) {
    for (const std::size_t high : {std::size_t{3000}, std::size_t{2999}}) {
      std::string bytes;
      for (std::size_t i = 0, placed = 0; i < kUnits; ++i) {
        // The high units spread over every place of a word.
        const bool isHigh = (i * 7919) % kUnits < high && placed < high;
        placed += isHigh;
        const char highByte = isHigh ? (i % 3 == 0 ? '\x04' : '\0') : 'B';
        bytes += bigEndian ? highByte : 'A';
        bytes += bigEndian ? 'A' : highByte;
      }
      bytes += 'Z';
      const TextEncoding wide = bigEndian ? TextEncoding::Utf16Be : TextEncoding::Utf16Le;
      EXPECT_EQ(readers::detectEncoding(bytes), high == 3000 ? wide : TextEncoding::Windows1251)
          << (bigEndian ? "big-endian, " : "little-endian, ") << high << " high units";
    }
  }
}

TEST(EncodingDetection, AsciiAndWhatNoDetectorCanTellAreWindows1251) {
  EXPECT_EQ(readers::detectEncoding(""), TextEncoding::Windows1251);
  EXPECT_EQ(readers::detectEncoding("plain ASCII text\r\n"), TextEncoding::Windows1251);
  // Lower-case letters that Windows-1251 and Mac Cyrillic share.
  EXPECT_EQ(readers::detectEncoding("\xE4\xE0 \xE8 \xED\xE5\xF2"), TextEncoding::Windows1251);
  // A capital Ё that Mac Cyrillic would read as ®.
  EXPECT_EQ(readers::detectEncoding(*iconvFromUtf8("CP1251", "Ёжик в тумане")), TextEncoding::Windows1251);
  EXPECT_EQ(readers::detectEncoding(*iconvFromUtf8("CP1251", "Цена: 150 руб.")), TextEncoding::Windows1251);
}

}  // namespace
