#include "helpwindow.h"

#include "controlnames.h"
#include "userwindow.h"

#include <QTextBrowser>

#include <gtest/gtest.h>

#include <memory>

namespace {

using testwin::UserWindow;

class HelpWindowTest : public testwin::InFreshFolder {
protected:
  void SetUp() override {
    InFreshFolder::SetUp();
    w = std::make_unique<UserWindow>(root.path());
  }
  QWidget* help() { return w->form->findChild<QWidget*>(app::kHelpWindow.toString()); }
  std::unique_ptr<UserWindow> w;
};

TEST_F(HelpWindowTest, F1OpensTheHelpInAWindowOfItsOwnAndEscClosesIt) {
  EXPECT_EQ(help(), nullptr);
  w->editor().setFocus();
  QTest::keyClick(&w->editor(), Qt::Key_F1);
  ASSERT_NE(help(), nullptr);
  EXPECT_TRUE(help()->isVisible());
  EXPECT_TRUE(help()->isWindow());
  EXPECT_EQ(help()->windowTitle(), QStringLiteral("Справка — Lectorel"));
  const QString text = help()->findChild<QTextBrowser*>(app::kHelpText.toString())->toPlainText();
  // What the program is for, its keys, the kinds of page and the books, where files go.
  for (const char* part : {"готовит тексты для чтения", "Ctrl+B", "F5", "Страница для смартфона", "FB2",
                           "EPUB", "Куда попадают файлы", "noname"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
  help()->grab().save(QStringLiteral(LECTOREL_RENDER_DIR "/help.png"));
  auto* browser = help()->findChild<QTextBrowser*>(app::kHelpText.toString());
  // The main window's own activation at its start may still be under way offscreen.
  QCoreApplication::processEvents();
  help()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(help()));
  browser->setFocus();
  QTest::keyClick(browser, Qt::Key_Escape);
  EXPECT_FALSE(help()->isVisible());
  // Asked again, the same window comes back.
  QWidget* first = help();
  w->form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w->form.get()));
  QTest::keyClick(&w->editor(), Qt::Key_F1);
  EXPECT_EQ(help(), first);
  EXPECT_TRUE(help()->isVisible());
}

}  // namespace
