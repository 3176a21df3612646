/*
 * These tests check archive::writeZip from three sides: by unpacking its result with the
 * zipEntries helper, by reading it back with ZipReader, and by looking at raw header bytes through
 * le16 and le32. Most cases share the small set from members() and the date kDay, while the golden
 * case builds a larger set from seeded generators. Each input is fixed, because several cases
 * compare whole archives or exact field values.
 */
#include <gtest/gtest.h>

#include "epubentries.h"
#include "support/testdata.h"
#include "zipreader.h"
#include "zipwriter.h"

#include <cstdint>
#include <string>

namespace {

using archive::ZipMember;

const archive::ZipDay kDay{2024, 5, 6};

std::uint32_t le16(const std::string& bytes, std::size_t at) {
  // The casts to unsigned char keep bytes of 0x80 and above from being sign-extended into the
  // upper bits.
  return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}

std::uint32_t le32(const std::string& bytes, std::size_t at) {
  return le16(bytes, at) | le16(bytes, at + 2) << 16;
}

const std::string kChapter(5000, 'x');

// Covers a stored member, a long repetitive one to deflate, and an empty one whose name isn't
// ASCII; the last field asks for storing.
std::vector<ZipMember> members() {
  return {{"mimetype", "application/epub+zip", true},
          {"EPUB/chapter.xhtml", kChapter, false},
          {"EPUB/пустой.txt", "", false}};
}

TEST(ZipWriter, EntriesComeInTheirOrderStoredOrDeflatedAsAsked) {
  const auto zip = archive::writeZip(members(), kDay);
  ASSERT_TRUE(zip);
  const auto entries = lectorel::testing::zipEntries(*zip);
  ASSERT_TRUE(entries);
  // The size must hold before the indexing below.
  ASSERT_EQ(entries->size(), 3u);
  EXPECT_EQ((*entries)[0].name, "mimetype");
  EXPECT_TRUE((*entries)[0].stored);
  EXPECT_EQ((*entries)[0].bytes, "application/epub+zip");
  EXPECT_EQ((*entries)[1].name, "EPUB/chapter.xhtml");
  EXPECT_FALSE((*entries)[1].stored);
  EXPECT_EQ((*entries)[1].bytes, kChapter);
  EXPECT_EQ((*entries)[2].name, "EPUB/пустой.txt");
  EXPECT_EQ((*entries)[2].bytes, "");
  // 5000 / 4 is 1250 bytes for the whole archive, headers included, which is only possible if the
  // chapter really shrank.
  EXPECT_LT(zip->size(), kChapter.size() / 4);
}

TEST(ZipWriter, WhatItWritesItsOwnReaderReads) {
  const auto zip = archive::writeZip(members(), kDay);
  ASSERT_TRUE(zip);
  auto opened = archive::ZipReader::open(*zip);
  ASSERT_TRUE(std::holds_alternative<archive::ZipReader>(opened));
  auto& reader = std::get<archive::ZipReader>(opened);
  EXPECT_EQ(reader.names(), (std::vector<std::string>{"mimetype", "EPUB/chapter.xhtml", "EPUB/пустой.txt"}));
  // std::get throws if the read gave something other than a string, and that fails the test too.
  EXPECT_EQ(std::get<std::string>(reader.read("EPUB/chapter.xhtml")), kChapter);
}

TEST(ZipWriter, EveryEntryIsDatedTheDayAtMidnightWithNoExtraFields) {
  const auto zip = archive::writeZip(members(), kDay);
  ASSERT_TRUE(zip);
  // A DOS date packs years since 1980, month and day: 44 << 9 | 5 << 5 | 6 is 22694.
  const std::uint32_t day = ((2024 - 1980) << 9) | (5 << 5) | 6;
  int local = 0;
  int central = 0;
  // The scan tries every offset instead of following the headers. The limit of 46, the fixed size
  // of a central header, keeps the field reads inside the string, and no local header is missed
  // because the central directory comes after them all.
  for (std::size_t at = 0; at + 46 <= zip->size(); ++at) {
    const std::uint32_t signature = le32(*zip, at);
    if (signature == 0x04034B50u) {
      ++local;
      EXPECT_EQ(le16(*zip, at + 10), 0u);     // time
      EXPECT_EQ(le16(*zip, at + 12), day);    // date
      EXPECT_EQ(le16(*zip, at + 28), 0u);     // extra field length
      EXPECT_EQ(le16(*zip, at + 6) & 8, 0u);  // no data descriptor follows
    } else if (signature == 0x02014B50u) {
      ++central;
      EXPECT_EQ(le16(*zip, at + 12), 0u);
      EXPECT_EQ(le16(*zip, at + 14), day);
      EXPECT_EQ(le16(*zip, at + 30), 0u);  // extra field length
      EXPECT_EQ(le16(*zip, at + 32), 0u);  // comment length
      const bool utf8Name = (le16(*zip, at + 8) & (1u << 11)) != 0;
      // Flag bit 11 marks a UTF-8 name, so it must be set for the one non-ASCII name and clear for
      // the other two.
      EXPECT_EQ(utf8Name, zip->substr(at + 46, le16(*zip, at + 28)) == "EPUB/пустой.txt");
    }
  }
  EXPECT_EQ(local, 3);
  EXPECT_EQ(central, 3);
  EXPECT_EQ(zip->substr(0, 4), "PK\x03\x04");
  // The first name starts right after the 30 fixed bytes of the local header, so mimetype must be
  // the first entry.
  EXPECT_EQ(zip->substr(30, 8), "mimetype");
}

TEST(ZipWriter, TheSameMembersGiveTheSameBytesAndAnotherDayOthers) {
  const auto zip = archive::writeZip(members(), kDay);
  EXPECT_EQ(zip, archive::writeZip(members(), kDay));
  // Two refusals would compare equal, so this line also fails if nothing was written at all.
  EXPECT_NE(zip, archive::writeZip(members(), archive::ZipDay{2024, 5, 7}));
}

// Chapters of a book's length in words of a made-up language, the same every run.
std::string madeUpText(std::uint32_t seed, std::size_t size) {
  static constexpr std::string_view kWords[] = {"лес ", "и ",  "река ", "<p>",   "шли ", "</p>\n",
                                                "дом ", "he ", "said ", "«да» ", "— ",   "ночью. "};
  std::string text;
  while (text.size() < size) {
    // Unsigned arithmetic wraps at 32 bits, so the sequence is the same on each platform. The word
    // comes from the upper half, as the low bits of such a generator repeat quickly: seed 0
    // becomes 1013904223, its upper half is 15470, and 15470 % 12 picks word 2.
    seed = seed * 1664525u + 1013904223u;
    text += kWords[(seed >> 16) % std::size(kWords)];
  }
  return text;
}

TEST(ZipWriter, ABookOfManyLongMembersZipsToTheSameBytesAsEver) {
  std::vector<std::string> chapters;
  // Target lengths run from 30000 to 86000 bytes, so all but the first chapter outgrow deflate's
  // 32 KiB window.
  for (std::uint32_t i = 0; i < 9; ++i) chapters.push_back(madeUpText(i, 30000 + 7000 * i));
  std::string binary;
  for (std::uint32_t i = 0, seed = 7; i < 3000; ++i)
    binary += static_cast<char>((seed = seed * 69069u + 1) >> 24);
  std::vector<ZipMember> members{
      {"mimetype", "application/epub+zip", true}, {"cover.bin", binary, false}, {"empty.txt", "", false}};
  std::vector<std::string> names;
  for (std::size_t i = 0; i < chapters.size(); ++i)
    names.push_back("EPUB/глава-" + std::to_string(i) + ".xhtml");
  for (std::size_t i = 0; i < chapters.size(); ++i) members.push_back({names[i], chapters[i], false});
  const auto zip = archive::writeZip(members, kDay);
  ASSERT_TRUE(zip);
  // The seeds, lengths, names and kDay all shape this archive; changing one of them means the
  // stored file no longer fits.
  EXPECT_TRUE(lectorel::testing::matchesGolden(*zip, "archive/many-members.zip"));
}

// The year has seven bits, 1980 to 2107, so 1970 becomes 1 January 1980 (33) and 2200 becomes 31
// December 2107 (65439). Offset 12 is the date in the first local header.
TEST(ZipWriter, DaysOutsideTheFormatAreHeldToItsEnds) {
  const auto early = archive::writeZip({{"a", "a", false}}, archive::ZipDay{1970, 1, 1});
  const auto late = archive::writeZip({{"a", "a", false}}, archive::ZipDay{2200, 1, 1});
  ASSERT_TRUE(early && late);
  EXPECT_EQ(le16(*early, 12), (0u << 9) | (1u << 5) | 1u);
  EXPECT_EQ(le16(*late, 12), (127u << 9) | (12u << 5) | 31u);
}

// One empty path refuses the whole archive, whereas an empty list of members is valid and still
// gives a result.
TEST(ZipWriter, AMemberWithoutAPathIsRefused) {
  EXPECT_FALSE(archive::writeZip({{"", "bytes", false}}, kDay));
  EXPECT_TRUE(archive::writeZip({}, kDay));
}

}  // namespace
