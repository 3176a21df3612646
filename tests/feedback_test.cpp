/*
 * Drives a real window with simulated keys and clicks and checks what it shows about the caret and
 * selection: the line and column in the status bar, the enabled menu entries, the size picker and
 * the bold button. SetUp types the same three lines for each test, and the positions used below
 * are offsets into that text. The context menu is reached by index: 0 copies, 1 cuts, 2 pastes and
 * 4 selects all.
 */
#include "feedback.h"

#include "richeditops.h"
#include "userwindow.h"

#include <QAction>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>

namespace {

using testwin::UserWindow;

class FeedbackTest : public testwin::InFreshFolder {
protected:
  // The base goes first, since the window is built on its folder. The clipboard is shared by the
  // whole process, so it is cleared lest an earlier test's copy enable pasting. The typed text has
  // 33 characters: the lines start at 0, 11 and 18, each break counting as one.
  void SetUp() override {
    InFreshFolder::SetUp();
    QApplication::clipboard()->clear();
    w = std::make_unique<UserWindow>(root.path());
    QTest::keyClicks(&w->editor(), QStringLiteral("first line"));
    QTest::keyClick(&w->editor(), Qt::Key_Return);
    QTest::keyClicks(&w->editor(), QStringLiteral("second"));
    QTest::keyClick(&w->editor(), Qt::Key_Return);
    QTest::keyClicks(&w->editor(), QStringLiteral("third line here"));
  }
  bool enabled(QStringView entry) { return w->get<QAction>(entry)->isEnabled(); }
  std::pair<QString, QString> lineAndColumn() { return {w->status(2), w->status(3)}; }
  static std::pair<QString, QString> shown(int line, int column) {
    return {QStringLiteral(" Стр.: %1").arg(line), QStringLiteral(" Кол.: %1").arg(column)};
  }
  std::unique_ptr<UserWindow> w;
};

TEST_F(FeedbackTest, StatusShowsLineAndColumnAfterClicks) {
  const struct {
    int position;
    int line;
    int column;
  } cases[] = {{0, 1, 1}, {3, 1, 4}, {10, 1, 11}, {11, 2, 1}, {15, 2, 5}, {18, 3, 1}, {33, 3, 16}};
  for (const auto& c : cases) {
    w->clickAt(c.position);
    ASSERT_EQ(selectionRange(w->editor()).end, c.position);
    EXPECT_EQ(lineAndColumn(), shown(c.line, c.column)) << c.position;
  }
}

TEST_F(FeedbackTest, ASelectionFromRightToLeftShowsWhereItEnds) {
  w->dragSelect(25, 3);
  EXPECT_EQ(selectionRange(w->editor()), (SelRange{3, 25}));
  EXPECT_EQ(lineAndColumn(), shown(3, 8));
  w->dragSelect(3, 25);
  EXPECT_EQ(lineAndColumn(), shown(3, 8));
}

TEST_F(FeedbackTest, ClipboardEntriesFollowTheSelection) {
  w->clickAt(4);
  EXPECT_FALSE(enabled(app::kCopyEntry));
  EXPECT_FALSE(enabled(app::kCutEntry));
  EXPECT_FALSE(enabled(app::kPasteEntry));
  w->dragSelect(0, 5);
  EXPECT_TRUE(enabled(app::kCopyEntry));
  EXPECT_TRUE(enabled(app::kCutEntry));
  // Copy through the menu; "Вставить" follows the clipboard at the next selection change only.
  w->form->contextMenu()->actions()[0]->trigger();
  EXPECT_FALSE(enabled(app::kPasteEntry));
  w->clickAt(12);
  EXPECT_TRUE(enabled(app::kPasteEntry));
  EXPECT_FALSE(enabled(app::kCopyEntry));
  // "Выделить все" is always there and runs the feedback.
  QAction* all = w->form->contextMenu()->actions()[4];
  EXPECT_TRUE(all->isEnabled());
  all->trigger();
  EXPECT_EQ(selectionRange(w->editor()), (SelRange{0, 33}));
  EXPECT_TRUE(enabled(app::kCutEntry));
  EXPECT_EQ(lineAndColumn(), shown(3, 16));
  EXPECT_TRUE(w->editor().hasFocus());
  // Paste and cut through the menu.
  w->form->contextMenu()->actions()[2]->trigger();
  // Everything was still selected, so the pasted word replaces the whole text.
  EXPECT_EQ(w->editor().toPlainText(), QStringLiteral("first"));
  w->dragSelect(1, 3);
  w->form->contextMenu()->actions()[1]->trigger();
  // The range 1 to 3 of "first" is "ir", which leaves "fst".
  EXPECT_EQ(w->editor().toPlainText(), QStringLiteral("fst"));
  EXPECT_FALSE(enabled(app::kCopyEntry));
}

TEST_F(FeedbackTest, AfterSelectAllOnALargeTextTheLineIsNeverWrongAndSoonRight) {
  QString text;
  for (int i = 0; i < 3000; ++i)
    text += QStringLiteral("Строка %1 длинного текста для телефона, ещё слова.\n").arg(i);
  setValue(w->editor(), text);
  // The text must be well past the size from which layout is done lazily, or there would be
  // nothing to wait for.
  ASSERT_GT(w->editor().textLength(), RichEdit::kLazyRelayoutFrom * 2);
  w->clickAt(5);
  ASSERT_EQ(lineAndColumn(), shown(1, 6));
  QAction* all = w->form->contextMenu()->actions()[4];
  all->trigger();
  EXPECT_EQ(selectionRange(w->editor()), (SelRange{0, w->editor().textLength()}));
  // Each turn of events shows either no numbers or the right ones, and the right ones come.
  const std::pair<QString, QString> none = {QStringLiteral(" Стр.: "), QStringLiteral(" Кол.: ")};
  bool waited = false;
  std::optional<CaretPos> right;
  // The bound keeps the test from hanging if the numbers never come; the loop ends at the first
  // ones shown.
  for (int turns = 0; turns < 1000 && !right; ++turns) {
    if (lineAndColumn() == none) {
      waited = true;
      QApplication::processEvents();
      continue;
    }
    right = caretLinePos(w->editor());
    // caretLinePos counts from 0, the status bar from 1.
    EXPECT_EQ(lineAndColumn(), shown(right->line + 1, right->column + 1));
  }
  ASSERT_TRUE(right.has_value());
  // The text ends with its 3000th line break, so the caret stands after at least 3000 lines.
  EXPECT_GE(right->line, 3000);
  // The layout had not reached the end when the selection was made.
  EXPECT_TRUE(waited);
  // The view stayed at the top, where the user left it.
  EXPECT_EQ(w->editor().verticalScrollBar()->value(), 0);
}

TEST_F(FeedbackTest, ShowingASizeNeverChangesText) {
  // Moving the caret updates the size picker, and that update must not be taken for a user's
  // choice and format the text.
  const doc::Document before = w->editor().content();
  for (int p : {0, 5, 12, 20}) w->clickAt(p);
  w->dragSelect(2, 30);
  EXPECT_EQ(w->editor().content(), before);
  EXPECT_EQ(w->entry(app::kSizePicker), 2);
}

TEST_F(FeedbackTest, NewAndOpenShowTheFreshDocument) {
  // Starts with a selection, so that the checks below fail if the old state outlives the new
  // document.
  w->dragSelect(2, 30);
  w->click(app::kNewButton);
  EXPECT_EQ(lineAndColumn(), shown(1, 1));
  EXPECT_FALSE(enabled(app::kCopyEntry));
  EXPECT_EQ(w->entry(app::kSizePicker), 2);
  EXPECT_FALSE(w->pressed(app::kBoldButton));
}

}  // namespace
