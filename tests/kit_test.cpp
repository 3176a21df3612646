/*
 * Exercises the toolkit's window, its replaceable process exit and dialogs, and Qt's save dialog.
 * The fixture gives each of its tests a new kit and form, with the exit handler already diverted;
 * the dialog tests at the end need no fixture, and the last one drives a real modal dialog from a
 * timer.
 */
#include "form.h"
#include "kit.h"
#include "qtdialogs.h"
#include "statusbar.h"
#include "guiapp.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

using lectorel::testing::ensureApplication;

class KitTest : public ::testing::Test {
protected:
  void SetUp() override {
    ensureApplication();
    form = std::make_unique<tk::Form>(QStringLiteral("Test"));
    form->resize(300, 200);
    // Without this handler exitProcess would be free to end the test program itself; here it only
    // records the code.
    kit.setExitHandler([this](int code) { exitCode = code; });
  }

  tk::Kit kit;
  std::unique_ptr<tk::Form> form;
  // Stays empty until the handler runs, so an exit with code 0 differs from no exit at all.
  std::optional<int> exitCode;
};

TEST_F(KitTest, WindowLimitsAndCenterOnTheWholeScreen) {
  form->setMinimumSize(250, 200);
  form->setMaximumSize(450, 560);
  form->resize(100, 100);
  EXPECT_EQ(form->size(), QSize(250, 200));
  form->resize(900, 900);
  EXPECT_EQ(form->size(), QSize(450, 560));
  form->centerOnScreen();
  // The full geometry is used, not the available area, so panels and taskbars do not shift the
  // centre. On a 1920 by 1080 screen the 450 by 560 form lands at (735, 260).
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  EXPECT_EQ(form->x(), (screen.width() - 450) / 2);
  EXPECT_EQ(form->y(), (screen.height() - 560) / 2);
}

TEST_F(KitTest, TheEndOfTheProcessCanBeReplaced) {
  kit.exitProcess(0);
  ASSERT_TRUE(exitCode.has_value());
  EXPECT_EQ(*exitCode, 0);
}

// Stands in for the real dialogs: what it is asked goes into a log and fixed answers come back, so
// no window blocks the test. The log is borrowed and must be alive whenever a logging method is
// called.
class RecordingDialogs : public tk::Dialogs {
public:
  explicit RecordingDialogs(QStringList* log) : log_(log) {}
  void showStopBox(const QString& text, const QString& title, bool) override { *log_ << title + u'|' + text; }
  tk::Answer askYesNoCancel(const QString&, const QString&) override { return tk::Answer::No; }
  tk::Answer askYesNo(const QString&, const QString&) override { return tk::Answer::No; }
  QString chooseFileToOpen(const std::vector<tk::FileFilter>&, const QString& title,
                           const QStringList&) override {
    *log_ << title;
    return QStringLiteral("/tmp/a.txt");
  }
  QString chooseFileToSave(const std::vector<tk::FileFilter>&, const QString& title, const QString& folder,
                           bool, const QString& name) override {
    *log_ << title + u'|' + folder + u'|' + name;
    return {};
  }
  bool openAddress(const QString& address) override {
    *log_ << address;
    return true;
  }

private:
  QStringList* log_;
};

TEST_F(KitTest, DialogsCanBeReplaced) {
  QStringList log;
  kit.setDialogs(std::make_unique<RecordingDialogs>(&log));
  // No title is passed, yet the log expects "Stop" before the bar: that is the default title.
  kit.dialogs().showStopBox(QStringLiteral("Программа уже запущена"));
  EXPECT_EQ(kit.dialogs().chooseFileToOpen({}, QStringLiteral("Выбор файла"), {}),
            QStringLiteral("/tmp/a.txt"));
  EXPECT_TRUE(kit.openAddress(QStringLiteral("https://example.org")));
  EXPECT_EQ(log, (QStringList{QStringLiteral("Stop|Программа уже запущена"), QStringLiteral("Выбор файла"),
                              QStringLiteral("https://example.org")}));
}

TEST(QtDialogsTest, FilterStringListsTypesInOrder) {
  // Qt wants patterns parted by spaces and types by ";;", so "*.htm;*.html" is rewritten, and the
  // blank ending the second type's name is dropped.
  const QString filter =
      tk::QtDialogs::filterString({{QStringLiteral("Исходный текстовый файл"), QStringLiteral("*.txt")},
                                   {QStringLiteral("Файл для телефона "), QStringLiteral("*.htm;*.html")}});
  EXPECT_EQ(filter, QStringLiteral("Исходный текстовый файл (*.txt);;Файл для телефона (*.htm *.html)"));
}

// Picking another type in the save dialog changes the name's extension; a name typed without
// one gets the type's.
TEST(QtDialogsTest, TheSaveNameFollowsTheChosenType) {
  lectorel::testing::ensureApplication();
  QTemporaryDir folder;
  QString shownAfterPick;
  // Queued before the dialog opens, because chooseFileToSave blocks; the lambda runs inside the
  // dialog's own event loop.
  QTimer::singleShot(0, [&shownAfterPick] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) {
      ADD_FAILURE() << "no save dialog";
      return;
    }
    // These are the object names inside Qt's own file dialog; a native one would not have them.
    auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!types || !name) {
      ADD_FAILURE() << "not Qt's own dialog";
      // Closes the dialog so that the blocked call returns and the test can fail instead of
      // hanging.
      dialog->reject();
      return;
    }
    types->setFocus();
    QTest::keyClick(types, Qt::Key_Down);
    // Read before the name is retyped, to catch the change made by picking the type alone.
    shownAfterPick = name->text();
    name->setFocus();
    // Selecting everything makes the typed "novel" replace the old name, extension included.
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("novel"));
    QTest::keyClick(name, Qt::Key_Return);
  });
  tk::QtDialogs dialogs;
  const QString chosen = dialogs.chooseFileToSave({{QStringLiteral("Страница"), QStringLiteral("*.htm")},
                                                   {QStringLiteral("Книга FB2"), QStringLiteral("*.fb2")}},
                                                  QStringLiteral("Сохранение файла"), folder.path(), true,
                                                  QStringLiteral("story.htm"));
  EXPECT_EQ(shownAfterPick, QStringLiteral("story.fb2"));
  // "novel" was typed bare, so ".fb2" comes from the second type, still selected when Return
  // accepts the dialog.
  EXPECT_EQ(chosen, QDir(folder.path()).filePath(QStringLiteral("novel.fb2")));
}

}  // namespace
