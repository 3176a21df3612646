/*
 * Checks the docpath helpers that split a path, add a dot to a name without one, probe a file for
 * reading and propose a page name, mostly by comparing short inputs with exact results.
 */
#include "documentpath.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// The slash itself belongs to neither part, so a file directly under the root gets the same empty
// folder as a bare name.
TEST(DocumentPathTest, SplitAtTheLastSlash) {
  const struct {
    const char* path;
    const char* folder;
    const char* name;
  } cases[] = {{"/opt/Lectorel/lectorel.txt", "/opt/Lectorel", "lectorel.txt"},
               {"/opt/Lectorel/noname", "/opt/Lectorel", "noname"},
               {"/story.htm", "", "story.htm"},
               {"story.htm", "", "story.htm"}};
  for (const auto& c : cases) {
    const docpath::FolderAndName split = docpath::splitDocumentPath(c.path);
    EXPECT_EQ(split.folder, c.folder) << c.path;
    EXPECT_EQ(split.name, c.name) << c.path;
  }
}

// Only the last path component counts: the dot in /d.x does not help noname, while a leading dot
// as in .hidden is enough.
TEST(DocumentPathTest, ANameWithoutExtensionGetsADot) {
  const struct {
    const char* chosen;
    const char* result;
  } cases[] = {{"/d/noname", "/d/noname."},
               {"/d/story.txt", "/d/story.txt"},
               {"/d.x/noname", "/d.x/noname."},
               {"/d/story.", "/d/story."},
               {"/d/.hidden", "/d/.hidden"}};
  for (const auto& c : cases) EXPECT_EQ(docpath::withExtensionDot(c.chosen), c.result) << c.chosen;
}

TEST(DocumentPathTest, ReadabilityNamesTheReason) {
  QTemporaryDir dir;
  const std::string base = dir.path().toStdString();
  // The temporary stream is destroyed at the end of the statement, so the file is closed before it
  // is probed.
  std::ofstream(base + "/file.txt") << "x";
  std::filesystem::create_directory(base + "/folder");
  EXPECT_TRUE(docpath::probeReadable(base + "/file.txt").ok());
  std::ofstream(base + "/empty.txt").close();
  EXPECT_TRUE(docpath::probeReadable(base + "/empty.txt").ok());
  const auto missing = docpath::probeReadable(base + "/missing.txt");
  EXPECT_EQ(missing.path, base + "/missing.txt");
  EXPECT_EQ(missing.reason, "No such file or directory");
  EXPECT_EQ(docpath::probeReadable(base + "/folder").reason, "Is a directory");
}

// Only the last extension is replaced, so my.story.txt keeps its inner dot.
TEST(DocumentPathTest, TheSaveDialogSuggestsThePagesName) {
  EXPECT_EQ(docpath::suggestedPageName("story.txt"), "story.htm");
  EXPECT_EQ(docpath::suggestedPageName("noname"), "noname.htm");
  EXPECT_EQ(docpath::suggestedPageName("story.htm"), "story.htm");
  EXPECT_EQ(docpath::suggestedPageName("my.story.txt"), "my.story.htm");
}

}  // namespace
