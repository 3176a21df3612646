/*
 * Checks that many jobs share a few hidden folders made inside their output folder, and that these
 * vanish with the object that made them. An empty name means that the job gets no such folder.
 */
#include "stagingfolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "fileio.h"
#include "tempfolder.h"

namespace {

namespace fs = std::filesystem;

/// A fresh folder per test, removed afterwards.
class StagingFoldersTest : public lectorel::testing::TempFolder {};

TEST_F(StagingFoldersTest, AFewHiddenFoldersToAnOutputFolderGoneAtTheEnd) {
  fs::create_directories(path("out"));
  fs::create_directories(path("other"));
  {
    cli::StagingFolders staging(3);
    std::set<std::string> made;
    for (std::size_t i = 0; i < 12; ++i) {
      // Twelve jobs with a limit of three: names repeat, and the set keeps three of them.
      const std::string folder = staging.folderFor(path("out/page" + std::to_string(i) + ".htm"), i);
      ASSERT_TRUE(fs::is_directory(folder)) << folder;
      EXPECT_EQ(fs::path(folder).parent_path(), fs::path(path("out")));
      EXPECT_TRUE(fs::path(folder).filename().string().starts_with(".")) << folder;
      made.insert(folder);
    }
    EXPECT_EQ(made.size(), 3u);
    // Folders are not shared between output folders, even for a job number used before.
    EXPECT_NE(fs::path(staging.folderFor(path("other/page.htm"), 0)).parent_path(), fs::path(path("out")));
    EXPECT_EQ(names(), (std::vector<std::string>{"other", "out"}));
  }
  EXPECT_TRUE(fs::is_empty(path("out")));
  EXPECT_TRUE(fs::is_empty(path("other")));
}

TEST_F(StagingFoldersTest, ALinkAMissingFolderAndOneJobStageBesideTheTarget) {
  ASSERT_TRUE(files::writeFileAtomically(path("real.htm"), "page"));
  fs::create_symlink(path("real.htm"), path("link.htm"));
  cli::StagingFolders staging(4);
  // The link is refused although its folder exists.
  EXPECT_EQ(staging.folderFor(path("link.htm"), 0), "");
  EXPECT_EQ(staging.folderFor(path("missing/page.htm"), 1), "");
  // A single job yields a limit that gives no folder, even for a plain target.
  cli::StagingFolders none(cli::stagingFoldersPerFolder(1));
  EXPECT_EQ(none.folderFor(path("page.htm"), 0), "");
  EXPECT_GT(cli::stagingFoldersPerFolder(8), 0u);
}

}  // namespace
