/*
 * Checks the list of recently used files, first as a plain function on vectors of paths, then
 * through the real window. There, opening and saving files puts them at the front, and the
 * submenu, the open dialog's side bar and a second window have to show the same order. The list
 * lives in QSettings, so the fixture clears it before the window is made and again after the
 * window is gone.
 */
#include "recentfiles.h"

#include "controlnames.h"
#include "userwindow.h"

#include <QMenu>
#include <QSettings>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using testwin::UserWindow;

TEST(RecentFileList, NewestFirstEachFileOnceAtMostTen) {
  // A file already in the list leaves its old place and the rest keep their order. An eleventh
  // path pushes out the last one, here "/10".
  const struct {
    const char* name;
    std::vector<std::string> before;
    std::string added;
    std::vector<std::string> after;
  } cases[] = {
      {"first", {}, "/a", {"/a"}},
      {"to the front", {"/a", "/b"}, "/c", {"/c", "/a", "/b"}},
      {"again moves up", {"/a", "/b", "/c"}, "/c", {"/c", "/a", "/b"}},
      {"the oldest falls off",
       {"/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8", "/9", "/10"},
       "/new",
       {"/new", "/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8", "/9"}},
  };
  for (const auto& c : cases) EXPECT_EQ(app::withRecentFile(c.before, c.added), c.after) << c.name;
}

// The real window, in a fresh folder, starting with no recent files.
class RecentFilesTest : public testwin::InFreshFolder {
protected:
  void SetUp() override {
    InFreshFolder::SetUp();
    forgetAll();
    // Each file's text holds its own name, so the editor shows which one was opened.
    for (const char* name : {"one.txt", "two.txt", "three.txt"})
      testwin::writeBytes(path(QString::fromLatin1(name)), std::string("text of ") + name);
    w = std::make_unique<UserWindow>(root.path());
  }
  void TearDown() override {
    w.reset();
    forgetAll();
    InFreshFolder::TearDown();
  }
  static void forgetAll() {
    lectorel::testing::ensureApplication();
    // Removes the list's key and what is stored under it; other settings stay.
    QSettings(QStringLiteral("Lectorel"), QStringLiteral("Lectorel")).remove(QStringLiteral("files"));
  }
  void open(const QString& name) {
    w->dialogs->openAnswers = {path(name)};
    w->click(app::kOpenButton);
  }
  // The submenu's entries as the user sees them when it opens.
  QStringList entries() {
    auto* menu = w->get<QMenu>(app::kRecentFilesMenu);
    // popup() returns at once, unlike exec(), so the entries can be read while the menu is open.
    menu->popup(QPoint(0, 0));
    QStringList texts;
    for (const QAction* action : menu->actions()) texts << action->text();
    menu->hide();
    return texts;
  }
  // `entry` counts from 0, the newest file. The click goes to the middle of the entry's rectangle,
  // which is why the menu has to be open.
  void choose(int entry) {
    auto* menu = w->get<QMenu>(app::kRecentFilesMenu);
    menu->popup(QPoint(0, 0));
    QAction* action = menu->actions().at(entry);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
  }

  std::unique_ptr<UserWindow> w;
};

TEST_F(RecentFilesTest, OpenedAndSavedFilesComeFirstInTheMenuAndTheOpenDialog) {
  EXPECT_EQ(entries(), QStringList{QStringLiteral("(пусто)")});
  open(QStringLiteral("one.txt"));
  open(QStringLiteral("two.txt"));
  w->dialogs->saveAnswers = {path(QStringLiteral("page.htm"))};
  w->click(app::kSaveButton);
  const QStringList newestFirst{path(QStringLiteral("page.htm")), path(QStringLiteral("two.txt")),
                                path(QStringLiteral("one.txt"))};
  EXPECT_EQ(entries(), newestFirst);
  open(QStringLiteral("three.txt"));
  ASSERT_EQ(w->dialogs->calls.back().kind, QStringLiteral("open"));
  // The dialog was filled before three.txt was chosen, so that file is not among those offered.
  EXPECT_EQ(w->dialogs->calls.back().offered, newestFirst) << "the dialog's side bar offers them first";
  // Chosen from the menu, a file opens as from the dialog and comes first again.
  choose(2);
  // The list was three.txt, page.htm, two.txt, one.txt, so entry 2 is two.txt.
  EXPECT_EQ(w->editor().toPlainText(), QStringLiteral("text of two.txt"));
  EXPECT_EQ(w->status(1), path(QStringLiteral("two.txt")));
  EXPECT_EQ(entries().first(), path(QStringLiteral("two.txt")));
  // Kept for the next run.
  w = std::make_unique<UserWindow>(root.path());
  // The new window is built before the assignment destroys the old one, so the list must already
  // have been stored while the old window was open.
  EXPECT_EQ(entries(), (QStringList{path(QStringLiteral("two.txt")), path(QStringLiteral("three.txt")),
                                    path(QStringLiteral("page.htm")), path(QStringLiteral("one.txt"))}));
}

TEST_F(RecentFilesTest, AMissingFileIsSaidSoAndTakenOffTheList) {
  open(QStringLiteral("one.txt"));
  open(QStringLiteral("two.txt"));
  ASSERT_TRUE(QFile::remove(path(QStringLiteral("one.txt"))));
  // The list is two.txt, one.txt, so entry 1 is the file just removed from the disk.
  choose(1);
  EXPECT_EQ(w->dialogs->boxes, QStringList{QStringLiteral("Внимание|Файл «%1» не найден; он убран из списка")
                                               .arg(path(QStringLiteral("one.txt")))});
  EXPECT_EQ(w->editor().toPlainText(), QStringLiteral("text of two.txt")) << "the document stays";
  EXPECT_EQ(entries(), QStringList{path(QStringLiteral("two.txt"))});
}

TEST_F(RecentFilesTest, ANewDocumentAndAFailedOpenAreNoRecentFiles) {
  w->click(app::kNewButton);
  open(QStringLiteral("missing.txt"));
  // An empty list still shows one entry, the placeholder.
  EXPECT_EQ(entries(), QStringList{QStringLiteral("(пусто)")});
}

}  // namespace
