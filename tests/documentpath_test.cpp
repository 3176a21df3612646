#include "documentpath.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

TEST(DocumentPathTest, OnlyTheLastThreeCharactersMakeAPage) {
  const struct {
    const char* path;
    bool page;
  } cases[] = {{"/d/story.htm", true}, {"/d/story.xhtm", true}, {"/d/myhtm", true},      {"htm", true},
               {"/d/STORY.HTM", false}, {"/d/Story.Htm", false}, {"/d/story.html", false}, {"tm", false},
               {"", false}};
  for (const auto& c : cases) EXPECT_EQ(docpath::isPagePath(c.path), c.page) << c.path;
}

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

TEST(DocumentPathTest, ANameWithoutExtensionGetsADot) {
  const struct {
    const char* chosen;
    const char* result;
  } cases[] = {{"/d/noname", "/d/noname."},       {"/d/story.txt", "/d/story.txt"},
               {"/d.x/noname", "/d.x/noname."},   {"/d/story.", "/d/story."},
               {"/d/.hidden", "/d/.hidden"}};
  for (const auto& c : cases) EXPECT_EQ(docpath::withExtensionDot(c.chosen), c.result) << c.chosen;
}

TEST(DocumentPathTest, ReadabilityNamesTheReason) {
  QTemporaryDir dir;
  const std::string base = dir.path().toStdString();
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

TEST(DocumentPathTest, PublishingReplacesTheSharedWorkingFile) {
  QTemporaryDir dir;
  const QString saved = QDir::currentPath();
  QDir::setCurrent(dir.path());
  const std::string mine = docpath::privateWorkingFile();
  EXPECT_NE(mine, "tmp.rtf");
  std::ofstream("tmp.rtf") << "theirs";
  std::ofstream(mine) << "mine";
  EXPECT_TRUE(docpath::publishWorkingFile(mine).ok());
  std::ifstream in("tmp.rtf");
  std::string text;
  in >> text;
  EXPECT_EQ(text, "mine");
  EXPECT_FALSE(std::filesystem::exists(mine));
  // A folder in the way: the failure names the shared file, and the private one is gone.
  std::filesystem::remove("tmp.rtf");
  std::filesystem::create_directory("tmp.rtf");
  std::filesystem::create_directory("tmp.rtf/inside");
  std::ofstream(mine) << "mine";
  const auto failed = docpath::publishWorkingFile(mine);
  EXPECT_FALSE(failed.ok());
  EXPECT_EQ(failed.path, (std::filesystem::current_path() / "tmp.rtf").string());
  EXPECT_FALSE(std::filesystem::exists(mine));
  QDir::setCurrent(saved);
}

}  // namespace
