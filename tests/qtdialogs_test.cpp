/*
 * Drives the real file dialog of tk::QtDialogs from inside its own event loop and checks the side
 * bar, the choice made there and the path returned. chooseFileToOpen does not return until the
 * dialog closes, so each check is queued with whenTheDialogOpens before the call and has to close
 * the dialog itself.
 */
#include "qtdialogs.h"

#include "guiapp.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs `look` on the file dialog once it is open.
void whenTheDialogOpens(std::function<void(QFileDialog&)> look) {
  // The timer fires once the dialog's event loop runs. `look` is copied into the lambda because
  // the parameter is gone by then.
  QTimer::singleShot(0, [look] {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (auto* dialog = qobject_cast<QFileDialog*>(window); dialog && dialog->isVisible()) {
        look(*dialog);
        return;
      }
    ADD_FAILURE() << "no file dialog";
  });
}

// Qt's side bar takes folders only: those of the offered files come first, and entering one
// chooses its file.
TEST(QtDialogs, TheOpenDialogOffersTheGivenFilesFirstInItsSideBar) {
  lectorel::testing::ensureApplication();
  QTemporaryDir folder;
  ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("новые")));
  ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("old")));
  const QString recent = folder.filePath(QStringLiteral("новые/рассказ.txt"));
  const QString older = folder.filePath(QStringLiteral("old/old.txt"));
  for (const QString& file : {recent, older}) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  tk::QtDialogs dialogs;
  QList<QUrl> sidebar;
  whenTheDialogOpens([&sidebar](QFileDialog& dialog) {
    sidebar = dialog.sidebarUrls();
    EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
    dialog.reject();
  });
  // A rejected dialog gives an empty string, not one of the offered files.
  EXPECT_EQ(dialogs.chooseFileToOpen({{QStringLiteral("Все файлы"), QStringLiteral("*")}},
                                     QStringLiteral("Выбор файла"), {recent, older}),
            QString());
  ASSERT_GE(sidebar.size(), 2);
  EXPECT_EQ(sidebar[0], QUrl::fromLocalFile(QFileInfo(recent).absolutePath()));
  EXPECT_EQ(sidebar[1], QUrl::fromLocalFile(QFileInfo(older).absolutePath()));
  // A click on the first place and Enter open the newest file.
  whenTheDialogOpens([&recent](QFileDialog& dialog) {
    auto* list = dialog.findChild<QAbstractItemView*>(QStringLiteral("sidebar"));
    ASSERT_NE(list, nullptr);
    const QRect first = list->visualRect(list->model()->index(0, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first.center());
    // The click alone has to select the file, before Enter is pressed.
    EXPECT_EQ(dialog.selectedFiles(), QStringList{recent});
    // Without a focused child the key goes to the dialog itself.
    QWidget* typed = dialog.focusWidget() ? dialog.focusWidget() : &dialog;
    QTest::keyClick(typed, Qt::Key_Return);
    // If Enter did not accept, the dialog is closed here, so the test fails on the returned path
    // instead of waiting forever.
    if (dialog.isVisible()) dialog.reject();
  });
  EXPECT_EQ(dialogs.chooseFileToOpen({{QStringLiteral("Все файлы"), QStringLiteral("*")}},
                                     QStringLiteral("Выбор файла"), {recent, older}),
            recent);
}

}  // namespace
