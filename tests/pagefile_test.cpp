/*
 * Exercises saving a working RTF file as a page and opening a page into a working file, against
 * real files on disk. writeFileAtomically lays out the inputs, savePageFile or importPageFile
 * runs, and the returned result is checked together with the bytes left behind. Whole outputs are
 * compared with golden files. Failures are provoked by paths the file system cannot write to, so
 * the expected errno values are part of what callers get.
 */
#include "pagefile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "phoneexport.h"
#include "tempfolder.h"
#include "testdata.h"

namespace {

using lectorel::testing::testData;

namespace fs = std::filesystem;
using phonepage::PageOpenOutcome;
using phonepage::readWholeFile;
using phonepage::writeFileAtomically;

/// A fresh folder per test, removed afterwards.
class PageFile : public lectorel::testing::TempFolder {};

TEST_F(PageFile, SaveWritesThePageBesideTheChosenName) {
  ASSERT_TRUE(writeFileAtomically(path("tmp.rtf"), testData("convert/example.rtf")));
  const auto result = phonepage::savePageFile(path("tmp.rtf"), path("story.txt"), Settings{});
  EXPECT_TRUE(result.status.ok());
  EXPECT_EQ(result.pagePath, path("story.htm"));
  EXPECT_TRUE(
      lectorel::testing::matchesGolden(readWholeFile(path("story.htm")).bytes, "convert/example.htm"));
  EXPECT_TRUE(fs::exists(path("tmp.rtf")));
}

TEST_F(PageFile, EachKindOfPageKeepsItsKindThroughOpenAndSave) {
  for (const auto& [golden, kind] : {std::pair{"example.htm", phonepage::PageKind::Classic},
                                     std::pair{"example.smartphone.htm", phonepage::PageKind::Smartphone}}) {
    SCOPED_TRACE(golden);
    ASSERT_TRUE(writeFileAtomically(path("page.htm"), testData(std::string("convert/") + golden)));
    const auto opened = phonepage::importPageFile(path("page.htm"), path("tmp.rtf"), Settings{});
    EXPECT_EQ(opened.kind, kind);
    // The goldens are the pages of example.rtf, so the RTF just imported is replaced before
    // saving. Only opened.kind carries over; without that argument the Smartphone round would be
    // saved as Classic.
    ASSERT_TRUE(writeFileAtomically(path("tmp.rtf"), testData("convert/example.rtf")));
    const auto saved = phonepage::savePageFile(path("tmp.rtf"), path("page.htm"), Settings{}, opened.kind);
    EXPECT_TRUE(saved.status.ok());
    EXPECT_TRUE(lectorel::testing::matchesGolden(readWholeFile(path("page.htm")).bytes,
                                                 std::string("convert/") + golden));
  }
}

// A missing working file counts as empty RTF, not as an error. The trailing dot of "story." is
// replaced, not doubled.
TEST_F(PageFile, MissingWorkingFileSavesAnEmptyPage) {
  const auto result = phonepage::savePageFile(path("tmp.rtf"), path("story."), Settings{});
  EXPECT_TRUE(result.status.ok());
  EXPECT_EQ(readWholeFile(path("story.htm")).bytes, phonepage::exportPage("", Settings{}));
}

TEST_F(PageFile, FailedSaveIsReportedAndTheOldPageSurvives) {
  ASSERT_TRUE(writeFileAtomically(path("tmp.rtf"), testData("convert/example.rtf")));
  fs::create_directory(path("story.htm"));  // a folder where the page should go
  const auto result = phonepage::savePageFile(path("tmp.rtf"), path("story.txt"), Settings{});
  EXPECT_FALSE(result.status.ok());
  EXPECT_EQ(result.status.path, path("story.htm"));
  EXPECT_EQ(result.status.error, EISDIR);

  ASSERT_TRUE(writeFileAtomically(path("old.htm"), "old page"));
  // A regular file used as a folder makes every path below it fail with ENOTDIR.
  ASSERT_TRUE(writeFileAtomically(path("plain"), ""));
  const auto blocked = phonepage::savePageFile(path("tmp.rtf"), path("plain/old.txt"), Settings{});
  EXPECT_EQ(blocked.status.error, ENOTDIR);
  EXPECT_EQ(readWholeFile(path("old.htm")).bytes, "old page");
}

TEST_F(PageFile, OpenWritesTheWorkingFile) {
  ASSERT_TRUE(writeFileAtomically(path("page.htm"), testData("convert/example.htm")));
  const auto result = phonepage::importPageFile(path("page.htm"), path("tmp.rtf"), Settings{});
  EXPECT_EQ(result.outcome, PageOpenOutcome::Imported);
  // The same colour as #D4D0C8: D4 is 13 * 16 + 4 = 212, D0 is 208, C8 is 200.
  EXPECT_EQ(result.background, (Rgb{212, 208, 200}));
  EXPECT_TRUE(
      lectorel::testing::matchesGolden(readWholeFile(path("tmp.rtf")).bytes, "convert/example.imported.rtf"));
}

TEST_F(PageFile, OpenRefusesOtherFilesAndWritesNothing) {
  // Known content, so that the last check shows neither refusal touched the working file.
  ASSERT_TRUE(writeFileAtomically(path("tmp.rtf"), "earlier"));
  ASSERT_TRUE(writeFileAtomically(path("other.htm"), "<html>hello</html>"));
  EXPECT_EQ(phonepage::importPageFile(path("other.htm"), path("tmp.rtf"), Settings{}).outcome,
            PageOpenOutcome::NotAPage);
  EXPECT_EQ(phonepage::importPageFile(path("missing.htm"), path("tmp.rtf"), Settings{}).outcome,
            PageOpenOutcome::NotAPage);
  EXPECT_EQ(readWholeFile(path("tmp.rtf")).bytes, "earlier");
}

TEST_F(PageFile, OpenReportsAWorkingFileThatCannotBeWritten) {
  ASSERT_TRUE(writeFileAtomically(path("page.htm"), testData("convert/example.htm")));
  // The folder "none" is not created on the way, hence ENOENT. The page itself was read, so the
  // background is still filled in beside the error.
  const auto result = phonepage::importPageFile(path("page.htm"), path("none/tmp.rtf"), Settings{});
  EXPECT_EQ(result.outcome, PageOpenOutcome::WriteFailed);
  EXPECT_EQ(result.status.path, path("none/tmp.rtf"));
  EXPECT_EQ(result.status.error, ENOENT);
  EXPECT_EQ(result.background, (Rgb{212, 208, 200}));
}

}  // namespace
