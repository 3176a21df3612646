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
  } cases[] = {{"/d/story.htm", true},
               {"/d/story.xhtm", true},
               {"/d/myhtm", true},
               {"htm", true},
               {"/d/STORY.HTM", false},
               {"/d/Story.Htm", false},
               {"/d/story.html", false},
               {"tm", false},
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

TEST(DocumentPathTest, PublishingRenamesTheFreshFileOverTheWorkingFile) {
  QTemporaryDir dir;
  const std::string base = dir.path().toStdString();
  const std::string working = base + "/tmp.rtf";
  const std::string fresh = working + ".part";
  // A link in the working file's place is replaced, and the file it points to stays as it was.
  std::ofstream(base + "/other.rtf") << "other";
  std::filesystem::create_symlink(base + "/other.rtf", working);
  std::ofstream(fresh) << "mine";
  EXPECT_TRUE(docpath::publishWorkingFile(fresh, working).ok());
  EXPECT_FALSE(std::filesystem::is_symlink(working));
  std::string text;
  std::ifstream(working) >> text;
  EXPECT_EQ(text, "mine");
  std::ifstream(base + "/other.rtf") >> text;
  EXPECT_EQ(text, "other");
  EXPECT_FALSE(std::filesystem::exists(fresh));
  // A folder in the way: the failure names the working file, and the fresh one is gone.
  std::filesystem::remove(working);
  std::filesystem::create_directory(working);
  std::filesystem::create_directory(working + "/inside");
  std::ofstream(fresh) << "mine";
  const auto failed = docpath::publishWorkingFile(fresh, working);
  EXPECT_FALSE(failed.ok());
  EXPECT_EQ(failed.path, working);
  EXPECT_FALSE(std::filesystem::exists(fresh));
}

TEST(DocumentPathTest, TheSaveDialogSuggestsThePagesName) {
  EXPECT_EQ(docpath::suggestedPageName("story.txt"), "story.htm");
  EXPECT_EQ(docpath::suggestedPageName("noname"), "noname.htm");
  EXPECT_EQ(docpath::suggestedPageName("story.htm"), "story.htm");
  EXPECT_EQ(docpath::suggestedPageName("my.story.txt"), "my.story.htm");
}

}  // namespace
