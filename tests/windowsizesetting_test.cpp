/*
 * Checks how a window grows, maximises, and comes back at its last size on the next start. The
 * size is kept in the user's settings and not in the test's folder, so the fixture erases it
 * before and after each test. Geometry is read from the live controls after resizing, clicking or
 * restarting the window.
 */
#include "windowsizesetting.h"

#include "clicklabel.h"
#include "controlnames.h"
#include "sizegrip.h"
#include "userwindow.h"

#include <QScreen>
#include <QSettings>

#include <gtest/gtest.h>

#include <memory>

namespace {

using testwin::UserWindow;

class WindowGrowthTest : public testwin::InFreshFolder {
protected:
  void SetUp() override {
    InFreshFolder::SetUp();
    // Must come before the window is built, since a stored size would replace the 450 by 560 that
    // the tests start from.
    forgetSize();
    w = std::make_unique<UserWindow>(root.path());
  }
  void TearDown() override {
    // The window goes before the second erase, so nothing it does while being destroyed can leave
    // a size for another test.
    w.reset();
    forgetSize();
    InFreshFolder::TearDown();
  }
  static void forgetSize() {
    lectorel::testing::ensureApplication();
    // Removing "window" also removes the keys grouped under it, as QSettings does for any group
    // name.
    QSettings(QStringLiteral("Lectorel"), QStringLiteral("Lectorel")).remove(QStringLiteral("window"));
  }
  QRect at(QStringView name) { return w->get(name)->geometry(); }
  std::unique_ptr<UserWindow> w;
};

// Grown, the editor takes all the room; the caption, the toolbar and the status bar keep their
// heights and stretch or move along.
TEST_F(WindowGrowthTest, AGrownWindowGivesTheRoomToTheEditor) {
  // Measured instead of written as a number; the bar's expected place is worked out from it as 900
  // - barHeight.
  const int barHeight = w->form->statusBar()->height();
  const QRect toolbarButton = at(app::kBoldButton);
  w->form->resize(1200, 900);
  w->form->grab().save(QStringLiteral(LECTOREL_RENDER_DIR "/mainwindow-1200x900.png"));
  EXPECT_EQ(at(app::kEditor), QRect(5, 75, 1184, 795));
  EXPECT_EQ(w->form->statusBar()->geometry(), QRect(0, 900 - barHeight, 1200, barHeight));
  EXPECT_EQ(at(app::kBoldButton), toolbarButton);
  EXPECT_EQ(at(app::kTopPicture), QRect(0, 0, 1200, 75));
  EXPECT_EQ(at(app::kCaptionLine), QRect(0, 25, 1200, 1));
  EXPECT_EQ(at(app::kToolbarLine), QRect(0, 70, 1200, 1));
  EXPECT_EQ(at(app::kCloseButton), QRect(1175, 5, 16, 16));
  EXPECT_EQ(at(app::kMaximizeButton), QRect(1158, 5, 16, 16));
  EXPECT_EQ(at(app::kMinimizeButton), QRect(1141, 5, 16, 16));
  EXPECT_EQ(w->form->minimumSize(), QSize(250, 200)) << "the least size stays";
}

TEST_F(WindowGrowthTest, TheButtonAndADoubleClickOnTheTitleMaximiseAndRestore) {
  const QRect screen = w->form->screen()->availableGeometry();
  // The platform hands the new geometry over through the event loop.
  const auto filled = [this, screen] {
    QCoreApplication::processEvents();
    return w->form->isMaximized() && w->form->size() == screen.size() &&
           w->get(app::kEditor)->size() == QSize(screen.width() - 16, screen.height() - 105);
  };
  w->click(app::kMaximizeButton);
  EXPECT_TRUE(filled());
  EXPECT_EQ(w->get<tk::OwnerButton>(app::kMaximizeButton)->toolTip(), QStringLiteral("Восстановить"));
  EXPECT_FALSE(w->form->statusBar()->grip()->canResize()) << "a maximised window draws no grip";
  w->click(app::kMaximizeButton);
  // Restoring goes through the event loop too, so the size is read only after the events have run.
  QCoreApplication::processEvents();
  EXPECT_FALSE(w->form->isMaximized());
  EXPECT_EQ(w->form->size(), QSize(450, 560));
  EXPECT_EQ(at(app::kEditor), QRect(5, 75, 434, 455));
  EXPECT_EQ(w->get<tk::OwnerButton>(app::kMaximizeButton)->toolTip(), QStringLiteral("Развернуть"));
  auto* title = w->get<tk::ClickLabel>(app::kTitleLabel);
  QTest::mouseDClick(title, Qt::LeftButton);
  EXPECT_TRUE(filled());
  QTest::mouseDClick(title, Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_FALSE(w->form->isMaximized());
  EXPECT_EQ(w->form->size(), QSize(450, 560));
}

TEST_F(WindowGrowthTest, TheSizeIsRememberedForTheNextStart) {
  w->form->resize(600, 500);
  w->click(app::kCloseButton);
  ASSERT_EQ(w->exitCode, 0);
  // Closing is what stores the size, so this is read after the click.
  EXPECT_EQ(app::storedWindowSize(), QSize(600, 500));
  // The new window is built before the assignment destroys the old one; its size comes from what
  // the close stored.
  w = std::make_unique<UserWindow>(root.path());
  EXPECT_EQ(w->form->size(), QSize(600, 500));
  EXPECT_EQ(at(app::kEditor), QRect(5, 75, 584, 395));
  EXPECT_EQ(at(app::kCloseButton), QRect(575, 5, 16, 16));
  // Maximised at the close, the window keeps the size it is restored to.
  w->click(app::kMaximizeButton);
  // What must be stored is the size to restore to, 600 by 500, and not the screen's.
  w->click(app::kCloseButton);
  EXPECT_EQ(app::storedWindowSize(), QSize(600, 500));
}

}  // namespace
