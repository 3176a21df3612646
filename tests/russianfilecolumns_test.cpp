/*
 * Opens Qt's file dialog on a temporary folder, applies the program's columns and reads the cells
 * back through the list's model. The model fills while events are processed, so cells are polled
 * for instead of read once. Qt's own Russian translation may be absent, so the one check that
 * needs it comes last and is skipped without it.
 */
#include "russianfilecolumns.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLibraryInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QTranslator>
#include <QTreeView>

#include "guiapp.h"

namespace {

/// A folder with a subfolder and a file of 30,000 bytes, shown in the detailed list of Qt's own
/// dialog with the program's columns.
class RussianFileColumnsTest : public ::testing::Test {
protected:
  void SetUp() override {
    lectorel::testing::ensureApplication();
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("главы")));
    QFile file(folder.filePath(QStringLiteral("роман.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(30000, 'a'));
    file.close();
    // True only if the translation was both found and installed; a failed load leaves nothing to
    // install.
    russian = translator.load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"),
                              QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
              QCoreApplication::installTranslator(&translator);
  }
  // Keeps the Russian strings out of tests that run later in the same application.
  void TearDown() override { QCoreApplication::removeTranslator(&translator); }

  // The text of a column in the row of a name, once the list has read the folder.
  static QString cell(QTreeView& list, const QString& name, int column) {
    QElapsedTimer waited;
    waited.start();
    // Gives up after ten seconds and returns an empty string, so a missing row fails a comparison
    // instead of hanging the test.
    while (waited.elapsed() < 10000) {
      QAbstractItemModel* model = list.model();
      for (int row = 0; row < model->rowCount(list.rootIndex()); ++row)
        if (model->index(row, 0, list.rootIndex()).data().toString() == name)
          return model->index(row, column, list.rootIndex()).data().toString();
      // Rows arrive through the event loop, so without this call the list would never change
      // between passes.
      QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return {};
  }

  QTemporaryDir folder;
  QTranslator translator;
  bool russian = false;
};

TEST_F(RussianFileColumnsTest, SizesFoldersAndTitlesReadInRussianAndShowWhole) {
  QFileDialog dialog(nullptr, QStringLiteral("Открытие файла"), folder.path());
  tk::RussianFileColumns::applyTo(dialog);
  dialog.setViewMode(QFileDialog::Detail);
  dialog.resize(560, 360);
  dialog.show();
  auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  // The name is the one Qt gives the list inside its own dialog. A native dialog has no such
  // child, and the test must stop before the pointer is used.
  ASSERT_NE(list, nullptr);
  // 30,000 bytes / 1024 = 29.296, shown with one decimal and a Russian comma.
  EXPECT_EQ(cell(*list, QStringLiteral("роман.txt"), 1), QStringLiteral("29,3 кБ"));
  EXPECT_EQ(cell(*list, QStringLiteral("главы"), 2), QStringLiteral("Папка"));
  // A timeout would give an empty string as well, but the check above has already found this row.
  EXPECT_EQ(cell(*list, QStringLiteral("главы"), 1), QString());
  // Lets pending layout finish before the widths are measured.
  QApplication::processEvents();
  const QHeaderView* header = list->header();
  // Starts at 1, leaving out the name column; the others must be at least as wide as their titles
  // need.
  for (int column = 1; column < header->count(); ++column)
    EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column))
        << list->model()->headerData(column, Qt::Horizontal).toString().toStdString();
  // Saved before the possible skip, so the picture is made with or without the translation.
  dialog.grab().save(QStringLiteral(LECTOREL_RENDER_DIR "/open-dialog-ru.png"));
  if (!russian) GTEST_SKIP() << "Qt's Russian translation is not installed";
  EXPECT_EQ(list->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Дата изменения"));
}

}  // namespace
