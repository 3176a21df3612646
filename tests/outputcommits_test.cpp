/*
 * Puts staged writes into cli::OutputCommits and checks that the files arrive and that the
 * callbacks report each result once. With threads, a callback may run after put has returned, so
 * its records are read after finish or after the batch object's scope has ended. With 0 threads
 * the result is there as soon as put returns.
 */
#include "outputcommits.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "fileio.h"
#include "tempfolder.h"

namespace {

namespace fs = std::filesystem;

/// A fresh folder per test, removed afterwards.
class OutputCommitsTest : public lectorel::testing::TempFolder {};

TEST_F(OutputCommitsTest, EveryOutputIsInPlaceAndToldOnceWhenTheBatchIsFinished) {
  for (const unsigned threads : {0u, 1u, 3u, 64u}) {
    const std::string folder = path("out" + std::to_string(threads));
    fs::create_directory(folder);
    constexpr int kOutputs = 300;  // many more than wait at once
    // Callbacks may run on several threads. The counts are atomic so that a repeated call is
    // counted properly; fine is a vector of int, not of bool, because neighbouring bools share a
    // byte and writing them from two threads would be a data race.
    std::vector<std::atomic<int>> told(kOutputs);
    std::vector<int> fine(kOutputs, 0);
    {
      cli::OutputCommits commits(threads);
      for (int i = 0; i < kOutputs; ++i) {
        const std::string name = folder + "/" + std::to_string(i) + ".htm";
        commits.put(files::StagedWrite(name, "page " + std::to_string(i)),
                    [&, i, name](const files::FileStatus& status) {
                      ++told[i];
                      fine[i] = status.ok() && status.path == name;
                    });
        // Without threads of its own, an output is in place before put returns, as a lone save.
        if (threads == 0) {
          EXPECT_EQ(told[i].load(), 1);
        }
      }
      // The plain ints in fine may be read only once no callback can still be writing them, so
      // finish comes first.
      commits.finish();
      for (int i = 0; i < kOutputs; ++i) {
        EXPECT_EQ(told[i].load(), 1) << threads << " threads, output " << i;
        EXPECT_TRUE(fine[i]) << threads << " threads, output " << i;
      }
    }
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
      // A temporary left behind would raise the count above 300 or fail the comparison of name and
      // bytes.
      ++files;
      const std::string stem = entry.path().stem().string();
      EXPECT_EQ(files::readWholeFile(entry.path()).bytes, "page " + stem);
    }
    EXPECT_EQ(files, std::size_t{kOutputs}) << threads << " threads";
  }
}

TEST_F(OutputCommitsTest, AFailedCommitIsToldWithItsReasonAndLeavesNoTemporary) {
  // A folder already holds the page's name, so the commit can't put a file there and fails with
  // EISDIR.
  fs::create_directories(path("out/taken.htm"));
  files::FileStatus told;
  {
    // The callback writes to told, which is declared outside the scope so that it outlives the
    // batch.
    cli::OutputCommits commits(cli::commitThreads(4));
    commits.put(files::StagedWrite(path("out/taken.htm"), "page"),
                [&told](const files::FileStatus& status) { told = status; });
  }  // the end of the batch commits what waits
  EXPECT_EQ(told.error, EISDIR);
  EXPECT_EQ(told.path, path("out/taken.htm"));
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(path("out")))
    left.push_back(entry.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"taken.htm"});
}

TEST(CommitThreads, OneJobWritesAsALoneSaveAndManyJobsStayWithinTheOpenFiles) {
  EXPECT_EQ(cli::commitThreads(1), 0u);
  EXPECT_GT(cli::commitThreads(2), 0u);
  EXPECT_LE(cli::commitThreads(100000), 64u);
}

}  // namespace
