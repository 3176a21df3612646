/*
 * Checks the window title and the path in the status bar as a document is opened, changed, undone,
 * saved and replaced. documentTitle is first tried alone, on paths that need no file; the other
 * tests drive a real window with one text already open. There each reading of the title also
 * compares the window's title with the label in its own title bar.
 */
#include "documenttitle.h"

#include "controlnames.h"
#include "userwindow.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <memory>

namespace {

using testwin::UserWindow;

TEST(DocumentTitle, NameMarkAndProgram) {
  const QString lectorel = QStringLiteral("Lectorel");
  EXPECT_EQ(app::documentTitle("/home/anna/Документы/рассказ.txt", false, lectorel),
            QStringLiteral("рассказ.txt — Lectorel"));
  EXPECT_EQ(app::documentTitle("/home/anna/Документы/рассказ.txt", true, lectorel),
            QStringLiteral("*рассказ.txt — Lectorel"));
  EXPECT_EQ(app::documentTitle("", false, lectorel), lectorel);
}

class DocumentTitleTest : public testwin::InFreshFolder {
protected:
  void SetUp() override {
    InFreshFolder::SetUp();
    // The file must exist before the click, since opening it is part of the set-up and each test
    // starts from that document, unmodified.
    testwin::writeBytes(path(QStringLiteral("рассказ.txt")), "Жили-были");
    w = std::make_unique<UserWindow>(root.path());
    w->dialogs->openAnswers = {path(QStringLiteral("рассказ.txt"))};
    w->click(app::kOpenButton);
  }
  // The system's title and the captionless window's own title bar say the same.
  QString title() {
    const QString shown = w->get<QLabel>(app::kTitleLabel)->text();
    // Not fatal, as an ASSERT can't be used in a function that returns a value.
    EXPECT_EQ(shown, w->form->windowTitle());
    return shown;
  }
  std::unique_ptr<UserWindow> w;
};

TEST_F(DocumentTitleTest, NamesTheFileAndMarksUnsavedChanges) {
  EXPECT_EQ(title(), QStringLiteral("рассказ.txt — Lectorel"));
  w->editor().setFocus();
  QTest::keyClicks(&w->editor(), QStringLiteral("X"));
  EXPECT_EQ(title(), QStringLiteral("*рассказ.txt — Lectorel"));
  // Undone to where it was saved, the text has no changes left.
  QTest::keyClick(&w->editor(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(title(), QStringLiteral("рассказ.txt — Lectorel"));
  QTest::keyClicks(&w->editor(), QStringLiteral("Y"));
  // Saving under the name of a web page moves the document to that file, and the star that "Y"
  // brought is gone.
  w->dialogs->saveAnswers = {path(QStringLiteral("рассказ.htm"))};
  w->click(app::kSaveButton);
  EXPECT_EQ(title(), QStringLiteral("рассказ.htm — Lectorel")) << "the page is the document now";
  w->click(app::kNewButton);
  EXPECT_EQ(title(), QStringLiteral("noname — Lectorel"));
}

TEST_F(DocumentTitleTest, TheQuestionNamesTheFile) {
  QTest::keyClicks(&w->editor(), QStringLiteral("X"));
  w->click(app::kNewButton);
  EXPECT_EQ(w->dialogs->questions,
            QStringList{QStringLiteral("Несохранённые изменения|Сохранить изменения в «рассказ.txt»?")});
}

// A long path shows its file name whole; what gives way is the folder.
TEST_F(DocumentTitleTest, TheStatusBarShowsTheWholeNameAndElidesTheFolder) {
  // The folder names are long so that the path can't fit; if it did, the check that the shown text
  // differs would fail.
  const QString deep = path(QStringLiteral("Документы/очень длинное имя папки/ещё одна папка/и ещё"));
  ASSERT_TRUE(QDir().mkpath(deep));
  const QString file = deep + QStringLiteral("/рассказ.txt");
  testwin::writeBytes(file, "text");
  w->dialogs->openAnswers = {file};
  w->click(app::kOpenButton);
  tk::StatusBar* bar = w->form->statusBar();
  EXPECT_EQ(bar->itemText(1), file) << "the path itself stays whole for the tooltip";
  const QString shown = bar->shownText(1);
  EXPECT_NE(shown, file);
  EXPECT_TRUE(shown.endsWith(QStringLiteral("/рассказ.txt"))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
  // Measured in the bar's own font, so the width is that of the text as the bar would draw it.
  EXPECT_LE(bar->fontMetrics().horizontalAdvance(shown), bar->itemRect(1).width());
}

}  // namespace
