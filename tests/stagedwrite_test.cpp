#include "stagedwrite.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <utility>

#include "fileio.h"
#include "tempfolder.h"

namespace {

namespace fs = std::filesystem;
using files::readWholeFile;
using files::StagedWrite;
using files::writeFileAtomically;

/// A fresh folder per test, removed afterwards.
class StagedWriteTest : public lectorel::testing::TempFolder {};

TEST_F(StagedWriteTest, TheTargetStaysAsItWasUntilTheCommitReplacesItWhole) {
  ASSERT_TRUE(writeFileAtomically(path("page.htm"), "old"));
  ASSERT_EQ(::chmod(path("page.htm").c_str(), 0640), 0);
  StagedWrite staged(path("page.htm"), "new bytes");
  ASSERT_TRUE(staged.status());
  EXPECT_EQ(readWholeFile(path("page.htm")).bytes, "old");
  // The bytes wait beside the target, under a hidden name of their own.
  ASSERT_EQ(names().size(), 2u);
  EXPECT_TRUE(names()[0].starts_with(".page.htm.tmp-")) << names()[0];

  const files::FileStatus committed = staged.commit();
  EXPECT_TRUE(committed);
  EXPECT_EQ(committed.path, path("page.htm"));
  EXPECT_EQ(readWholeFile(path("page.htm")).bytes, "new bytes");
  EXPECT_EQ(names(), std::vector<std::string>{"page.htm"});
  struct stat info {};
  ASSERT_EQ(::stat(path("page.htm").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  // A second commit changes nothing.
  EXPECT_TRUE(staged.commit());
  EXPECT_EQ(readWholeFile(path("page.htm")).bytes, "new bytes");
}

TEST_F(StagedWriteTest, AWriteNeverCommittedLeavesTheTargetAndNoTemporary) {
  ASSERT_TRUE(writeFileAtomically(path("page.htm"), "old"));
  {
    StagedWrite first(path("page.htm"), "first");
    StagedWrite moved(std::move(first));
    StagedWrite second(path("page.htm"), "second");
    second = std::move(moved);  // "second" is dropped here, "first" now held by `second`
    EXPECT_EQ(names().size(), 2u);
  }
  EXPECT_EQ(names(), std::vector<std::string>{"page.htm"});
  EXPECT_EQ(readWholeFile(path("page.htm")).bytes, "old");
}

// A file made as it is written: the pieces follow one another, and none reaches the target
// before the commit; pieces after a failure to stage change nothing.
TEST_F(StagedWriteTest, PiecesAppendedAreCommittedTogether) {
  ASSERT_TRUE(writeFileAtomically(path("page.htm"), "old"));
  StagedWrite staged(path("page.htm"), "<pre>");
  for (const char* piece : {"", "one ", "two\r\n", "</pre>"}) staged.append(piece);
  EXPECT_EQ(readWholeFile(path("page.htm")).bytes, "old");
  EXPECT_TRUE(staged.commit());
  EXPECT_EQ(readWholeFile(path("page.htm")).bytes, "<pre>one two\r\n</pre>");

  StagedWrite lost(path("missing/page.htm"), {});
  lost.append("text");
  EXPECT_FALSE(lost.status());
  EXPECT_EQ(lost.commit().reason, writeFileAtomically(path("missing/page.htm"), "x").reason);
  EXPECT_EQ(names(), std::vector<std::string>{"page.htm"});
}

TEST_F(StagedWriteTest, FailuresNameTheTargetWhenStagedAndWhenCommitted) {
  fs::create_directory(path("sub"));
  // No folder to stage in: the write fails at once, and its commit gives the same failure.
  StagedWrite nowhere(path("missing/page.htm"), "bytes");
  EXPECT_EQ(nowhere.status().error, ENOENT);
  EXPECT_EQ(nowhere.status().path, path("missing/page.htm"));
  EXPECT_EQ(nowhere.commit().error, ENOENT);
  // A folder in the target's place is found only by the rename; the temporary goes.
  StagedWrite overFolder(path("sub"), "bytes");
  EXPECT_TRUE(overFolder.status());
  const files::FileStatus committed = overFolder.commit();
  EXPECT_EQ(committed.error, EISDIR);
  EXPECT_EQ(committed.path, path("sub"));
  EXPECT_FALSE(committed.reason.empty());
  EXPECT_EQ(names(), std::vector<std::string>{"sub"});
  EXPECT_TRUE(fs::is_empty(path("sub")));
}

}  // namespace
