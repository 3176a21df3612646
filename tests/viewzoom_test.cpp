/*
 * Drives the real window offscreen with keys, wheel and save button to show that zoom changes how
 * the text looks and nothing else: the content, the saved bytes and the modified flag stay as they
 * were. The zoom is stored and outlives a window, so the fixture sets it to 100 before and after
 * each test. The last test checks the steps between levels without a window.
 */
#include "viewzoom.h"

#include "zoomactions.h"
#include "zoomsetting.h"
#include "userwindow.h"

#include <QWheelEvent>

namespace {

using testwin::UserWindow;

doc::CharFormat format(int halfPoints, bool bold = false) {
  doc::CharFormat f;
  f.face = "Arial";
  f.halfPoints = halfPoints;
  f.bold = bold;
  return f;
}

doc::Document formatted() {
  doc::Document d;
  // Three sizes, a bold run and a tab give the zoom several things it could wrongly write back
  // into the document.
  d.paragraphs.push_back({{{u"Глава первая", format(24, true)}}, format(24)});
  d.paragraphs.push_back({{{u"Текст\tс табуляцией и ", format(18)}, {u"мелким", format(16)}}, format(18)});
  return d;
}

class ViewZoomTest : public testwin::InFreshFolder {
protected:
  void SetUp() override {
    InFreshFolder::SetUp();
    // Must come before the window is built, since a new window starts at the stored zoom.
    app::storeZoom(100);
    w = std::make_unique<UserWindow>(root.path());
    w->editor().replaceContent(formatted());
  }
  void TearDown() override {
    // The window goes first, while the fresh folder is still its home; the base class puts the
    // environment and the current directory back last.
    w.reset();
    app::storeZoom(100);  // the suites after this one start at the text's own size
    InFreshFolder::TearDown();
  }
  void press(Qt::Key key) { QTest::keyClick(&w->editor(), key, Qt::ControlModifier); }
  // The height of the first line as shown.
  int shownLineHeight() {
    QTextCursor cursor(w->editor().document());
    return w->editor().cursorRect(cursor).height();
  }
  std::string save(const QString& name) {
    // The answer has to be queued before the click that may ask for it. Assigning the queue also
    // drops an answer an earlier save left unused.
    w->dialogs->saveAnswers = {path(name)};
    // click waits until the save has ended, so the bytes read next are complete.
    w->click(app::kSaveButton);
    return testwin::readBytes(path(name));
  }
  void wheel(int delta) {
    QWidget* area = w->editor().viewport();
    const QPointF at(area->width() / 2.0, area->height() / 2.0);
    // The angle is in eighths of a degree, so 120 is one notch of an ordinary wheel. Control is
    // held, as for the zoom keys.
    QWheelEvent event(at, area->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(area, &event);
  }

  std::unique_ptr<UserWindow> w;
};

TEST_F(ViewZoomTest, KeysAndTheWheelZoomTheViewAndSaveWritesTheSameBytes) {
  const std::string page = save(QStringLiteral("page.htm"));
  const int lineAt100 = shownLineHeight();
  const doc::Document document = w->editor().content();

  press(Qt::Key_Plus);
  EXPECT_EQ(w->editor().zoom(), 110);
  EXPECT_EQ(w->status(1), QStringLiteral("Масштаб 110%"));
  // The equals key zooms in just as plus does.
  press(Qt::Key_Equal);
  EXPECT_EQ(w->editor().zoom(), 125);
  wheel(120);
  EXPECT_EQ(w->editor().zoom(), 150);
  // Two notches back in one event: 150 to 125 to 110.
  wheel(-240);
  EXPECT_EQ(w->editor().zoom(), 110);
  // More presses than there are levels left, so the zoom must stop at its top and stay there.
  for (int i = 0; i < 20; ++i) press(Qt::Key_Plus);
  EXPECT_EQ(w->editor().zoom(), 400);
  // Four times the size gives a line nearly four times as tall; asking for more than three leaves
  // room for rounding in the font's metrics.
  EXPECT_GT(shownLineHeight(), 3 * lineAt100);
  w->form->grab().save(QStringLiteral(LECTOREL_RENDER_DIR "/mainwindow-zoom400.png"));
  EXPECT_EQ(w->editor().content(), document) << "the document keeps its sizes";
  EXPECT_EQ(save(QStringLiteral("page.htm")), page);
  EXPECT_EQ(w->editor().document()->isModified(), false);

  for (int i = 0; i < 20; ++i) press(Qt::Key_Minus);
  EXPECT_EQ(w->editor().zoom(), 50);
  EXPECT_LT(shownLineHeight(), lineAt100);
  EXPECT_EQ(save(QStringLiteral("page.htm")), page);
  press(Qt::Key_0);
  EXPECT_EQ(w->editor().zoom(), 100);
  EXPECT_EQ(shownLineHeight(), lineAt100);

  // The note gives the status bar's item back to the path.
  QTRY_COMPARE(w->status(1), QString::fromStdString(w->state.documentPath));
}

TEST_F(ViewZoomTest, SaveWritesTheSameBytesAtEveryZoom) {
  const std::string page = save(QStringLiteral("page.htm"));
  for (int percent = 50; percent <= 400; percent = app::steppedZoom(percent, 1)) {
    app::zoomView(w->state, percent);
    ASSERT_EQ(w->editor().zoom(), percent);
    EXPECT_EQ(save(QStringLiteral("page.htm")), page) << percent << "%";
    // At the top steppedZoom gives 400 again, so the loop's own condition would never end it.
    if (percent == 400) break;
  }
}

TEST_F(ViewZoomTest, TheZoomIsRememberedForTheNextRun) {
  press(Qt::Key_Plus);
  press(Qt::Key_Plus);
  EXPECT_EQ(w->editor().zoom(), 125);
  const int lineAt125 = shownLineHeight();
  // The old window is gone before the next is built, so the 125 can only come from what was
  // stored.
  w.reset();
  w = std::make_unique<UserWindow>(root.path());
  EXPECT_EQ(w->editor().zoom(), 125);
  // The line heights can be compared only with the same text in the new window.
  w->editor().replaceContent(formatted());
  EXPECT_EQ(w->editor().zoom(), 125) << "a new document keeps the zoom";
  EXPECT_EQ(shownLineHeight(), lineAt125);
  press(Qt::Key_0);
  EXPECT_LT(shownLineHeight(), lineAt125);
}

TEST(ZoomSteps, GoThroughTheLevels) {
  const struct {
    // A start between levels goes to the nearest level in the direction asked, so 130 gives 125 or
    // 150. Several steps are taken in turn, 100 by 3 passing 110 and 125 to reach 150, and they
    // stop at 50 and 400.
    int from, steps, to;
  } cases[] = {{100, 1, 110}, {100, -1, 90}, {400, 1, 400}, {50, -1, 50},   {60, 1, 67},
               {60, -1, 50},  {100, 3, 150}, {100, -9, 50}, {130, -1, 125}, {130, 1, 150}};
  for (const auto& c : cases) EXPECT_EQ(app::steppedZoom(c.from, c.steps), c.to) << c.from << " " << c.steps;
}

}  // namespace
