/*
 * Checks the Windows-1251 codec in three ways: against a golden page and tables of known cases, by
 * round trips, and against a slow decoder written out here. The tables pin down single characters
 * and the treatment of broken UTF-8. The random test then feeds the same texts to fromUtf8 and to
 * referenceFromUtf8, and compares both the bytes and the list of characters that had no byte. The
 * reference relies on toUnicode, so a wrong table entry has to be caught by the golden page and
 * the known characters.
 */
#include "cp1251.h"
#include "testdata.h"
#include "utf8.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <random>
#include <vector>
#include <iterator>
#include <string>

namespace {

// Takes int because values such as 0xCF in braces would be a narrowing error for a signed char.
std::string bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}

// Windows-1251 bytes as UTF-8, the unassigned byte as a zero byte, as pages were once written.
std::string asUtf8(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const char32_t ch = codec::cp1251::toUnicode(static_cast<unsigned char>(c));
    codec::appendUtf8(out, ch == codec::cp1251::kUnassigned ? U'\0' : ch);
  }
  return out;
}

TEST(Cp1251, UpperHalfMatchesReferenceTable) {
  std::string upper;
  for (int b = 0x80; b <= 0xFF; ++b) {
    // 0x98 has no character; asUtf8 would put a zero byte into the golden text for it.
    if (b != 0x98) upper.push_back(static_cast<char>(b));
  }
  EXPECT_TRUE(lectorel::testing::matchesGolden(asUtf8(upper), "convert/cp1251-upper-half.utf8"));
}

struct CharCase {
  int byte;
  char32_t ch;
};

TEST(Cp1251, ToUnicodeKnownCharacters) {
  const CharCase cases[] = {
      {0x41, U'A'},
      {0xC0, U'А'},
      {0xFF, U'я'},
      {0xA8, U'Ё'},
      {0xB8, U'ё'},
      {0xB9, U'№'},
      {0x88, U'€'},
      {0xAB, U'«'},
      {0x97, U'—'},
      {0xA0, 0x00A0},
      {0x98, codec::cp1251::kUnassigned},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(codec::cp1251::toUnicode(static_cast<unsigned char>(c.byte)), c.ch) << std::hex << c.byte;
  }
}

TEST(Cp1251, FromUnicodeInvertsEveryAssignedByte) {
  for (int b = 0; b < 256; ++b) {
    if (b == 0x98) continue;
    const auto back = codec::cp1251::fromUnicode(codec::cp1251::toUnicode(static_cast<unsigned char>(b)));
    ASSERT_TRUE(back.has_value()) << b;
    EXPECT_EQ(*back, b);
  }
  EXPECT_FALSE(codec::cp1251::fromUnicode(U'é').has_value());
  EXPECT_FALSE(codec::cp1251::fromUnicode(codec::cp1251::kUnassigned).has_value());
  EXPECT_FALSE(codec::cp1251::fromUnicode(U'😀').has_value());
}

struct ImportCase {
  const char* name;
  std::string utf8;
  std::string cp1251;
};

TEST(Cp1251, FromUtf8StateMachine) {
  // Example: in D0 41 9F the lead byte leaves 0x10, 41 is dropped, and 9F completes (0x10 << 6) |
  // 0x1F = 0x41F, the letter П, byte 0xCF.
  const ImportCase cases[] = {
      {"cyrillic", "Привет, ёЁ№", bytes({0xCF, 0xF0, 0xE8, 0xE2, 0xE5, 0xF2, ',', ' ', 0xB8, 0xA8, 0xB9})},
      {"latin1 letter missing from the code page", "é", bytes({0x98})},
      {"euro sign", "€", bytes({0x88})},
      {"outside the code page", "中", bytes({0x98})},
      {"four-byte character", "😀", bytes({0x98})},
      {"lone continuation byte stands for its character", bytes({0x80}), bytes({0x98})},
      {"lone no-break-space byte maps to its character", bytes({0xA0}), bytes({0xA0})},
      {"FE and FF stand for their characters", bytes({0xFE, 0xFF}), bytes({0x98, 0x98})},
      {"foreign byte inside a sequence is skipped", bytes({0xD0, 0x41, 0x9F}), bytes({0xCF})},
      {"sequence open at the end gives nothing", bytes({'a', 0xD0}), "a"},
      {"control bytes pass", bytes({0x00, 0x0D, 0x0A}), bytes({0x00, 0x0D, 0x0A})},
      {"overlong form of a control character", bytes({0xC0, 0x8A}), bytes({0x0A})},
      {"six-byte form is read with its low 16 bits", bytes({0xFC, 0x80, 0x80, 0x80, 0x90, 0x9F}),
       bytes({0xCF})},
  };
  for (const auto& c : cases) EXPECT_EQ(codec::cp1251::fromUtf8(c.utf8), c.cp1251) << c.name;
}

TEST(Cp1251, RoundTripGivesBackEveryByteButTheUnassigned) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  std::string expected = all;
  // asUtf8 wrote a zero byte for 0x98, and control bytes pass through the import unchanged.
  expected[0x98] = '\0';
  EXPECT_EQ(codec::cp1251::fromUtf8(asUtf8(all)), expected);
}

// The import's state machine written plainly, one byte at a time.
std::string referenceFromUtf8(std::string_view text, std::u32string& others) {
  // Searches toUnicode byte by byte instead of calling fromUnicode, so the inverse mapping is not
  // tested against itself.
  const auto toByte = [&others](char32_t ch) -> char {
    if (ch < 0x20) return static_cast<char>(ch);
    for (int b = 0x20; b < 256; ++b) {
      if (codec::cp1251::toUnicode(static_cast<unsigned char>(b)) == ch) return static_cast<char>(b);
    }
    others.push_back(ch >= 0xD800 && ch < 0xE000 ? U'\uFFFD' : ch);
    return codec::cp1251::kStandIn;
  };
  std::string out;
  int pending = 0;
  bool wide = false;
  std::uint32_t value = 0;
  for (char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (pending == 0) {
      if (b < 0xC0 || b >= 0xFE) {
        out += toByte(b);
      } else {
        const int need = b < 0xE0 ? 1 : b < 0xF0 ? 2 : b < 0xF8 ? 3 : b < 0xFC ? 4 : 5;
        pending = need;
        wide = need > 3;
        // Keeps the payload bits of the lead byte: the mask is 0x1F for one continuation byte and
        // 0x01 for five.
        value = b & (0x3F >> need);
      }
    } else if (b >= 0x80 && b < 0xC0) {
      value = (value << 6) | (b & 0x3F);
      // Five- and six-byte forms and values past 0x10FFFF are cut to 16 bits: F4 90 80 80 is
      // 0x110000 and gives a zero byte.
      if (--pending == 0) out += toByte(wide || value > 0x10FFFF ? value & 0xFFFF : value);
    }
  }
  return out;
}

// Long random texts, mostly the ASCII and Cyrillic that the fast paths take,
// with every kind of break among them at every offset.
TEST(Cp1251, FromUtf8AgreesWithPlainStateMachine) {
  // The first eleven entries are the plain ones drawn below; moving or adding entries there
  // changes the mix.
  const std::vector<std::string> pieces = {
      "П",
      "р",
      "и",
      "ё",
      "Ё",
      "a",
      " ",
      "\r\n",
      "<b>",
      "П",
      "я",
      "ж",
      "€",
      "中",
      "😀",
      "é",
      bytes({0x80}),
      bytes({0xBF}),
      bytes({0xD0}),
      bytes({0xE2, 0x82}),
      bytes({0xFE}),
      bytes({0xC0, 0x8A}),
      bytes({0xFC, 0x80, 0x80, 0x80, 0x90, 0x9F}),
      bytes({0xD1, 0x41}),
  };
  // The fixed seed makes a failing round repeat exactly.
  std::mt19937 random(99);
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    const int length = static_cast<int>(random() % 160);
    const unsigned rare = 3 + random() % 40;  // how often a piece beyond the plain ones comes
    for (int i = 0; i < length; ++i) {
      const bool plain = random() % rare != 0;
      text += pieces[plain ? random() % 11 : random() % pieces.size()];
    }
    std::u32string expectedOthers;
    const std::string expected = referenceFromUtf8(text, expectedOthers);
    // One output byte takes at least one input byte, so a buffer as long as the text is enough;
    // the returned count then trims it.
    std::string decoded(text.size(), '\0');
    std::u32string others;
    decoded.resize(codec::cp1251::fromUtf8(text, decoded.data(), &others));
    ASSERT_EQ(decoded, expected) << ::testing::PrintToString(text);
    ASSERT_EQ(others, expectedOthers) << ::testing::PrintToString(text);
  }
}

}  // namespace
