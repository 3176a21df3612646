/*
 * Checks readWholeFile and writeFileAtomically on real files in a temporary folder. Both report a
 * status with path, error number and reason instead of throwing. The tests write, read back and
 * look at what else the write touched: permission bits, links and the names in the folder, where a
 * leftover temporary would show.
 */
#include "fileio.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using files::readWholeFile;
using files::writeFileAtomically;

/// A fresh folder per test, removed afterwards.
class FileIo : public lectorel::testing::TempFolder {};

TEST_F(FileIo, WriteThenReadGivesTheSameBytes) {
  // The length is given because the bytes hold a null, at which a plain literal would end.
  const std::string bytes("a\0b\r\n\xFF", 6);
  ASSERT_TRUE(writeFileAtomically(path("f"), bytes));
  const auto read = readWholeFile(path("f"));
  EXPECT_TRUE(read.status.ok());
  EXPECT_EQ(read.bytes, bytes);
  EXPECT_EQ(names(), std::vector<std::string>{"f"});
}

// Whatever the size the system tells, all the bytes: none for an empty file, many for a large
// one, and those of a file whose size is told as zero (as the files of /proc are).
TEST_F(FileIo, ReadingGivesEveryByteWhateverTheSizeTold) {
  for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{65536}, std::size_t{200001}}) {
    std::string bytes(size, 'x');
    // A changing pattern, so that bytes lost or put in the wrong place show up where equal ones
    // would not.
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7);
    ASSERT_TRUE(writeFileAtomically(path("f"), bytes));
    EXPECT_EQ(readWholeFile(path("f")).bytes, bytes) << size;
  }
  const auto status = readWholeFile("/proc/self/status");
  EXPECT_TRUE(status.status.ok());
  EXPECT_NE(status.bytes.find("Name:"), std::string::npos);
}

TEST_F(FileIo, WritingReplacesAndKeepsPermissionBits) {
  ASSERT_TRUE(writeFileAtomically(path("f"), "old"));
  // The bits are set between two writes: the second one must carry them over to the new content.
  ASSERT_EQ(::chmod(path("f").c_str(), 0640), 0);
  ASSERT_TRUE(writeFileAtomically(path("f"), "new"));
  EXPECT_EQ(readWholeFile(path("f")).bytes, "new");
  struct stat info {};
  ASSERT_EQ(::stat(path("f").c_str(), &info), 0);
  // The mask drops the file type, which st_mode also holds.
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(FileIo, WritingThroughALinkReplacesItsTarget) {
  ASSERT_TRUE(writeFileAtomically(path("real"), "old"));
  fs::create_symlink(path("real"), path("link"));
  ASSERT_TRUE(writeFileAtomically(path("link"), "new"));
  // Renaming a new file over the link itself would leave a regular file here and the old bytes in
  // the target.
  EXPECT_TRUE(fs::is_symlink(path("link")));
  EXPECT_EQ(readWholeFile(path("real")).bytes, "new");
}

TEST_F(FileIo, ReadFailuresNameFileAndReason) {
  const auto missing = readWholeFile(path("missing"));
  EXPECT_FALSE(missing.status.ok());
  EXPECT_EQ(missing.status.path, path("missing"));
  EXPECT_EQ(missing.status.error, ENOENT);
  EXPECT_EQ(missing.status.reason, "No such file or directory");
  EXPECT_TRUE(missing.bytes.empty());

  // Linux lets a folder be opened for reading and fails only at the read, with EISDIR.
  const auto folder = readWholeFile(dir_.string());
  EXPECT_EQ(folder.status.error, EISDIR);
}

struct WriteFailure {
  const char* name;
  const char* target;  // relative to the test folder, which holds a file "plain" and a folder "sub"
  int error;
};

TEST_F(FileIo, FailedWriteLeavesNoTemporaryAndTheOldFileSurvives) {
  ASSERT_TRUE(writeFileAtomically(path("plain"), "keep me"));
  fs::create_directory(path("sub"));
  const WriteFailure cases[] = {
      {"parent is a regular file", "plain/page.htm", ENOTDIR},
      {"parent folder is missing", "missing/page.htm", ENOENT},
      {"target is a folder", "sub", EISDIR},
  };
  for (const auto& c : cases) {
    const auto status = writeFileAtomically(path(c.target), "new bytes");
    EXPECT_FALSE(status.ok()) << c.name;
    EXPECT_EQ(status.error, c.error) << c.name;
    // The status names the file that was asked for, not a temporary one.
    EXPECT_EQ(status.path, path(c.target)) << c.name;
    EXPECT_FALSE(status.reason.empty()) << c.name;
    // The exact list shows two things: no temporary was left, and the missing parent folder was
    // not created.
    EXPECT_EQ(names(), (std::vector<std::string>{"plain", "sub"})) << c.name;
    EXPECT_TRUE(fs::is_empty(path("sub"))) << c.name;
    EXPECT_EQ(readWholeFile(path("plain")).bytes, "keep me") << c.name;
  }
}

}  // namespace
