/*
 * Opens small archives from the test data and checks the names, the contents and the particular
 * error for each kind of refusal. Opening yields either a reader or an error, and so does reading
 * an entry yield either its bytes or an error. Some archives are therefore refused at once, while
 * others open and fail only when an entry is read. The reader works on the caller's bytes, which
 * the helper keeps alive beside it.
 */
#include <gtest/gtest.h>

#include "testdata.h"
#include "zipreader.h"

namespace {

using archive::ZipError;
using archive::ZipReader;
using lectorel::testing::testData;

// Members are destroyed in reverse order, so the reader goes before the bytes it points into.
struct Opened {
  std::string bytes;  // the reader reads these in place
  archive::OpenedZip zip;
};

std::unique_ptr<Opened> openFixture(const std::string& name, archive::ZipLimits limits = {}) {
  // The structure is put in its final place on the heap before the archive is opened, because
  // moving the string afterwards could move its bytes. Until then zip holds an error as a
  // placeholder.
  auto opened = std::make_unique<Opened>(Opened{testData("archive/" + name), ZipError::Missing});
  opened->zip = ZipReader::open(opened->bytes, limits);
  return opened;
}

// std::get throws if the archive did not open, so a test that expects a reader fails here instead
// of going on.
ZipReader& readerOf(Opened& opened) { return std::get<ZipReader>(opened.zip); }

TEST(ZipReader, ListsTheEntriesInOrderAndReadsEachByName) {
  auto opened = openFixture("sound.zip");
  ASSERT_TRUE(std::holds_alternative<ZipReader>(opened->zip));
  ZipReader& zip = readerOf(*opened);
  EXPECT_EQ(zip.names(), (std::vector<std::string>{"mimetype", "folder/note.txt", "empty.txt"}));
  EXPECT_EQ(std::get<std::string>(zip.read("folder/note.txt")), "Привет, мир\n");
  EXPECT_EQ(std::get<std::string>(zip.read("mimetype")), "text/plain");
  EXPECT_EQ(std::get<std::string>(zip.read("empty.txt")), "");
  // Names must match exactly, including upper and lower case and the folder part.
  EXPECT_EQ(std::get<ZipError>(zip.read("Mimetype")), ZipError::Missing);
  EXPECT_EQ(std::get<ZipError>(zip.read("note.txt")), ZipError::Missing);
  EXPECT_TRUE(zip.contains("folder/note.txt"));
  EXPECT_FALSE(zip.contains("folder"));
}

TEST(ZipReader, ArchivesThatCannotBeOpenedSayWhy) {
  const struct {
    std::string file;
    ZipError error;
  } cases[] = {
      {"not-a-zip.txt", ZipError::NotAZip},
      {"truncated.zip", ZipError::Damaged},
      {"bad-directory.zip", ZipError::Damaged},
  };
  for (const auto& c : cases) {
    auto opened = openFixture(c.file);
    ASSERT_TRUE(std::holds_alternative<ZipError>(opened->zip)) << c.file;
    EXPECT_EQ(std::get<ZipError>(opened->zip), c.error) << c.file;
  }
  EXPECT_EQ(std::get<ZipError>(ZipReader::open("")), ZipError::NotAZip);
  // These four bytes start a zip entry, so the input is recognised as an archive, but one with
  // nothing behind its start.
  EXPECT_EQ(std::get<ZipError>(ZipReader::open("PK\x03\x04")), ZipError::Damaged);
}

// minizip takes a directory's end found at offset 0 for none found, so an archive that is only
// that record opens as a damaged one: either way it holds no text.
TEST(ZipReader, AnArchiveOfNothingButItsEndRecordIsRefused) {
  auto opened = openFixture("no-entries.zip");
  ASSERT_TRUE(std::holds_alternative<ZipError>(opened->zip));
  EXPECT_EQ(std::get<ZipError>(opened->zip), ZipError::Damaged);
}

TEST(ZipReader, EntriesThatCannotBeReadSayWhy) {
  const struct {
    std::string file;
    std::string entry;
    ZipError error;
  } cases[] = {
      {"bomb.zip", "zeros.bin", ZipError::TooLarge},
      {"lying-bomb.zip", "zeros.bin", ZipError::Damaged},
      {"bad-checksum.zip", "b.txt", ZipError::Damaged},
      {"encrypted.zip", "secret.txt", ZipError::Encrypted},
  };
  for (const auto& c : cases) {
    auto opened = openFixture(c.file);
    // These archives do open; the error belongs to the entry and shows up in read().
    ASSERT_TRUE(std::holds_alternative<ZipReader>(opened->zip)) << c.file;
    ZipReader& zip = readerOf(*opened);
    const archive::EntryBytes bytes = zip.read(c.entry);
    ASSERT_TRUE(std::holds_alternative<ZipError>(bytes)) << c.file;
    EXPECT_EQ(std::get<ZipError>(bytes), c.error) << c.file;
    // Even after a failed read, the count of unpacked bytes must not have passed the default
    // limit.
    EXPECT_LE(zip.unpacked(), archive::ZipLimits{}.maxUnpacked) << c.file;
  }
}

TEST(ZipReader, TheLimitHoldsForTheWholeArchiveNotEachEntry) {
  auto opened = openFixture("spread-bomb.zip");
  ZipReader& zip = readerOf(*opened);
  // These reads have to succeed, since together they use up the allowance; the fifth part is then
  // refused because of what came before it.
  for (int i = 0; i < 4; ++i)
    EXPECT_TRUE(std::holds_alternative<std::string>(zip.read("part" + std::to_string(i) + ".bin"))) << i;
  EXPECT_EQ(std::get<ZipError>(zip.read("part4.bin")), ZipError::TooLarge);
}

TEST(ZipReader, TheLimitIsHeldWhileInflatingNotOnlyAgainstTheClaim) {
  // The entry claims its true size; a limit below it stops the read partway.
  auto opened = openFixture("sound.zip", archive::ZipLimits{5, 10});
  EXPECT_EQ(std::get<ZipError>(readerOf(*opened).read("folder/note.txt")), ZipError::TooLarge);
  EXPECT_LE(readerOf(*opened).unpacked(), 5u);
}

TEST(ZipReader, MoreEntriesThanTheLimitAreTooLarge) {
  // The byte limit of 1 << 20 is ample here; it is the third entry that exceeds the limit of two,
  // and opening already fails.
  auto opened = openFixture("sound.zip", archive::ZipLimits{1 << 20, 2});
  ASSERT_TRUE(std::holds_alternative<ZipError>(opened->zip));
  EXPECT_EQ(std::get<ZipError>(opened->zip), ZipError::TooLarge);
}

TEST(ZipReader, NamesClimbingOutOfTheFolderAreListedButNeverRead) {
  auto opened = openFixture("climbing.zip");
  ZipReader& zip = readerOf(*opened);
  const std::vector<std::string> names = zip.names();
  // Without this, an empty list would pass the loop with nothing checked.
  ASSERT_EQ(names.size(), 6u);
  for (const std::string& name : names) {
    // Two dots at the start of a longer name do not make a parent folder step, so this entry stays
    // readable.
    if (name == "good/..name.txt") {
      EXPECT_TRUE(std::holds_alternative<std::string>(zip.read(name)));
    } else {
      EXPECT_EQ(std::get<ZipError>(zip.read(name)), ZipError::Unsafe) << name;
    }
  }
  // Never resolved: asking for where a climbing name would land finds nothing.
  EXPECT_EQ(std::get<ZipError>(zip.read("evil.txt")), ZipError::Missing);
}

}  // namespace
