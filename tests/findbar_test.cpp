/*
 * Drives a main window by keys and clicks and checks its find and replace bar from the outside:
 * the count label, the editor's selection, the text and formats after a replacement, and the undo
 * history. A typical test loads paragraphs into the editor, opens the bar with Ctrl+F or Ctrl+H,
 * types a needle and reads the outcome through the fixture's helpers. The count reads as the
 * current match out of the total, and starts with 0 when no match is selected. Where the window
 * catches up only after events have run, QTRY_COMPARE polls for the result instead of comparing
 * once.
 */
#include "findbar.h"

#include "userwindow.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using testwin::UserWindow;

// Typed letter by letter, as keys that carry any letter.
void typeText(QWidget* widget, const QString& text) {
  // The letter travels in the event's text and the key code stays unknown, so Cyrillic needs no
  // key of its own. The events go straight to the given widget, which lets a test type into the
  // editor while the bar has the focus.
  for (const QChar ch : text) {
    QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
  }
}

// Sizes are in half points: 18 is 9 points, 24 is 12 and 16 is 8, the numbers fontPointSize gives
// back in the replacement test.
doc::CharFormat format(int halfPoints, bool bold = false, bool underline = false) {
  doc::CharFormat f;
  f.face = "Arial";
  f.halfPoints = halfPoints;
  f.bold = bold;
  f.underline = underline;
  return f;
}

doc::Document paragraphs(std::initializer_list<std::u16string> texts) {
  doc::Document d;
  // One run per paragraph, with the same format on the paragraph's end. The break between two
  // paragraphs takes one position in the editor, which the expected selection starts have to
  // count.
  for (const std::u16string& text : texts) d.paragraphs.push_back({{{text, format(18)}}, format(18)});
  return d;
}

class FindBarTest : public testwin::InFreshFolder {
protected:
  void SetUp() override {
    // The base class goes first because the window is built on root, the fresh folder.
    InFreshFolder::SetUp();
    w = std::make_unique<UserWindow>(root.path());
  }
  app::FindBar* bar() { return w->form->findBar(); }
  QLineEdit* field(QStringView name) { return w->get<QLineEdit>(name); }
  QString count() { return w->get<QLabel>(app::kMatchCount)->text(); }
  void press(QWidget* where, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(where, key, modifiers);
  }
  // Ctrl+F in the text, then the needle typed into the bar.
  void find(const QString& needle) {
    // The typed needle is added to what the field already holds. That suits a first search with
    // nothing selected; over a selection Ctrl+F fills the field itself, as a later test shows.
    press(&w->editor(), Qt::Key_F, Qt::ControlModifier);
    typeText(field(app::kFindField), needle);
  }
  QString selected() { return w->editor().textCursor().selectedText(); }
  int selectionStart() { return w->editor().selectedRange().first; }
  QTextCharFormat formatAt(int position) {
    QTextCursor cursor(w->editor().document());
    // QTextCursor::charFormat describes the character before the cursor, so the cursor has to
    // stand one past the character asked about: for character 5 it is set to 6.
    cursor.setPosition(position + 1);
    return cursor.charFormat();
  }

  std::unique_ptr<UserWindow> w;
};

TEST_F(FindBarTest, CtrlFOpensTheBarEnterAndF3FindOnAndEscGivesTheTextBack) {
  w->editor().replaceContent(paragraphs({u"мир и мир", u"снова мир"}));
  // Both rectangles are taken while the bar is closed. The bar may push the top of the text down
  // but not move its bottom edge or the status bar, and Esc must restore the editor's rectangle
  // exactly.
  const QRect editorBefore = w->editor().geometry();
  const QRect statusBefore = w->form->statusBar()->geometry();
  EXPECT_FALSE(bar()->isVisible());

  find(QStringLiteral("мир"));
  ASSERT_TRUE(bar()->isVisible());
  EXPECT_TRUE(field(app::kFindField)->hasFocus());
  // The bar takes one line between the toolbar and the text; the status bar stays.
  EXPECT_GE(bar()->geometry().top(), w->get(app::kToolbarLine)->geometry().bottom());
  EXPECT_GT(w->editor().geometry().top(), bar()->geometry().bottom());
  EXPECT_LE(w->editor().geometry().top(), bar()->geometry().bottom() + 6);
  EXPECT_EQ(w->editor().geometry().bottom(), editorBefore.bottom());
  EXPECT_LE(bar()->height(), 24);
  EXPECT_EQ(w->form->statusBar()->geometry(), statusBefore);
  EXPECT_EQ(count(), QStringLiteral("1 из 3"));
  EXPECT_EQ(selectionStart(), 0);

  press(field(app::kFindField), Qt::Key_Return);
  EXPECT_EQ(count(), QStringLiteral("2 из 3"));
  // The first paragraph has its matches at 0 and 6 and is 9 characters long. With the break at 9
  // the second paragraph starts at 10, and the six characters before its match put that one at 16.
  EXPECT_EQ(selectionStart(), 6);
  press(field(app::kFindField), Qt::Key_F3);
  EXPECT_EQ(count(), QStringLiteral("3 из 3"));
  EXPECT_EQ(selectionStart(), 16);
  EXPECT_EQ(selected(), QStringLiteral("мир"));
  press(field(app::kFindField), Qt::Key_F3);
  EXPECT_EQ(count(), QStringLiteral("1 из 3")) << "round the end to the first";
  press(field(app::kFindField), Qt::Key_F3, Qt::ShiftModifier);
  EXPECT_EQ(count(), QStringLiteral("3 из 3")) << "back round the start to the last";
  press(field(app::kFindField), Qt::Key_F3, Qt::ShiftModifier);
  EXPECT_EQ(count(), QStringLiteral("2 из 3"));

  // The field still holds the first needle, so these letters make it мирок, which the text does
  // not contain.
  typeText(field(app::kFindField), QStringLiteral("ок"));
  EXPECT_EQ(count(), QStringLiteral("Не найдено"));

  press(field(app::kFindField), Qt::Key_Escape);
  EXPECT_FALSE(bar()->isVisible());
  EXPECT_TRUE(w->editor().hasFocus());
  EXPECT_EQ(w->editor().geometry(), editorBefore);

  // F3 in the text goes on with the needle the bar kept, the bar closed.
  field(app::kFindField)->setText(QStringLiteral("мир"));
  // From a bare caret at 0 the first F3 takes the match that starts right there, and only the
  // second moves on to 6. Skipping the match at the caret would miss the first word of a text.
  w->editor().selectRange(0, 0);
  press(&w->editor(), Qt::Key_F3);
  EXPECT_EQ(selectionStart(), 0);
  press(&w->editor(), Qt::Key_F3);
  EXPECT_EQ(selectionStart(), 6);
  EXPECT_TRUE(w->editor().hasFocus());
}

TEST_F(FindBarTest, CaseAndWholeWordNarrowTheMatches) {
  // The needle occurs at 0, 5, 11 and 19, the one at 11 being the start of a longer word. Whole
  // word drops 11 and leaves three; matching the case as well leaves only 5; matching the case
  // alone leaves 5 and 11.
  w->editor().replaceContent(paragraphs({u"Мир, мир и мировой МИР. Ёлка и ёлка"}));
  find(QStringLiteral("мир"));
  EXPECT_EQ(count(), QStringLiteral("1 из 4"));
  w->click(app::kWholeWordBox);
  EXPECT_TRUE(w->get<QCheckBox>(app::kWholeWordBox)->isChecked());
  EXPECT_EQ(count(), QStringLiteral("1 из 3"));
  w->click(app::kMatchCaseBox);
  EXPECT_EQ(count(), QStringLiteral("1 из 1"));
  // The match selected until now, at 0, has a capital letter and stopped counting, so the
  // selection moved on to the next one that still fits.
  EXPECT_EQ(selectionStart(), 5);
  w->click(app::kWholeWordBox);
  EXPECT_EQ(count(), QStringLiteral("1 из 2")) << "мир and the start of мировой";

  field(app::kFindField)->clear();
  typeText(field(app::kFindField), QStringLiteral("ёлка"));
  EXPECT_EQ(count(), QStringLiteral("1 из 1"));
  w->click(app::kMatchCaseBox);
  // The lower-case word stays the current match when the option goes off. The capitalised one
  // before it now counts too, so the current match becomes the second.
  EXPECT_EQ(count(), QStringLiteral("2 из 2")) << "Ё and ё without the case";

  // Esc closes the bar from an option too.
  w->get(app::kMatchCaseBox)->setFocus();
  press(w->get(app::kMatchCaseBox), Qt::Key_Escape);
  EXPECT_FALSE(bar()->isVisible());
  EXPECT_TRUE(w->editor().hasFocus());
}

TEST_F(FindBarTest, TheSelectedWordIsTheNeedle) {
  w->editor().replaceContent(paragraphs({u"один два один"}));
  // Positions 5 to 8 are exactly the middle word; the first word and a space take up 0 to 4.
  w->editor().selectRange(5, 8);
  press(&w->editor(), Qt::Key_F, Qt::ControlModifier);
  EXPECT_EQ(field(app::kFindField)->text(), QStringLiteral("два"));
  EXPECT_EQ(count(), QStringLiteral("1 из 1"));
}

TEST_F(FindBarTest, ReplaceAllIsOneUndoStepAndKeepsEachRunsFormat) {
  doc::Document d;
  // Four matches in three different formats, the last with a capital letter and in a paragraph of
  // its own, so the replacement has to cross both runs and paragraphs.
  d.paragraphs.push_back({{{u"мир ", format(18)},
                           {u"мир", format(24, true)},
                           {u" и ", format(18)},
                           {u"мир", format(16, false, true)}},
                          format(18)});
  d.paragraphs.push_back({{{u"Мир", format(18)}}, format(18)});
  w->editor().replaceContent(d);
  // Read back from the editor instead of reusing d, so that the comparison after the undo is
  // between two readings of the same kind.
  const doc::Document before = w->editor().content();

  press(&w->editor(), Qt::Key_H, Qt::ControlModifier);
  ASSERT_TRUE(bar()->isVisible());
  ASSERT_TRUE(field(app::kReplaceField)->isVisible());
  EXPECT_TRUE(field(app::kFindField)->hasFocus());
  EXPECT_GT(w->editor().geometry().top(), bar()->geometry().bottom());
  EXPECT_LE(bar()->height(), 50) << "the needle's line and the replacement's";
  typeText(field(app::kFindField), QStringLiteral("мир"));
  EXPECT_EQ(count(), QStringLiteral("1 из 4"));
  field(app::kReplaceField)->setText(QStringLiteral("свет"));
  w->form->grab().save(QStringLiteral(LECTOREL_RENDER_DIR "/mainwindow-replacebar.png"));
  w->click(app::kReplaceAllButton);

  EXPECT_EQ(w->editor().toPlainText(), QStringLiteral("свет свет и свет\nсвет"));
  QTRY_COMPARE(count(), QStringLiteral("Не найдено"));
  // The new word is one letter longer than the needle, so the second word now covers 5 to 8 and
  // the third starts at 12. Checking 8 as well as 5 shows that the added fourth letter got the
  // bold too.
  EXPECT_EQ(formatAt(5).fontWeight(), QFont::Bold) << "the bold word stays bold";
  EXPECT_EQ(formatAt(5).fontPointSize(), 12);
  EXPECT_EQ(formatAt(8).fontWeight(), QFont::Bold);
  EXPECT_EQ(formatAt(12).fontUnderline(), true) << "the underlined word stays underlined";
  EXPECT_EQ(formatAt(12).fontPointSize(), 8);
  EXPECT_EQ(formatAt(0).fontWeight(), QFont::Normal);
  EXPECT_EQ(formatAt(0).fontPointSize(), 9);

  w->click(app::kUndoButton);
  EXPECT_EQ(w->editor().content(), before) << "one step of the undo history";
  w->click(app::kRedoButton);
  EXPECT_EQ(w->editor().toPlainText(), QStringLiteral("свет свет и свет\nсвет"));
}

TEST_F(FindBarTest, ReplaceReplacesTheMatchShownAndGoesOn) {
  w->editor().replaceContent(paragraphs({u"кот и кот и кот"}));
  press(&w->editor(), Qt::Key_H, Qt::ControlModifier);
  typeText(field(app::kFindField), QStringLiteral("кот"));
  field(app::kReplaceField)->setText(QStringLiteral("пёс"));
  w->click(app::kReplaceButton);
  EXPECT_EQ(w->editor().toPlainText(), QStringLiteral("пёс и кот и кот"));
  // After the replacement the selection is on the next match, at 6. The replaced word no longer
  // matches, so the count starts again at 1 out of the two that are left.
  EXPECT_EQ(selectionStart(), 6);
  EXPECT_EQ(count(), QStringLiteral("1 из 2"));
  // Enter in the replacement replaces too.
  press(field(app::kReplaceField), Qt::Key_Return);
  EXPECT_EQ(w->editor().toPlainText(), QStringLiteral("пёс и пёс и кот"));
  EXPECT_EQ(count(), QStringLiteral("1 из 1"));
  w->click(app::kUndoButton);
  EXPECT_EQ(w->editor().toPlainText(), QStringLiteral("пёс и кот и кот"))
      << "each replacement is its own step";
}

// Far down a long text the layout heads for the match between events, and the match is selected
// when it gets there.
TEST_F(FindBarTest, AMatchBeyondTheLayoutIsSelectedWhenTheLayoutArrives) {
  doc::Document d;
  // None of these lines contains the needle, so the only match is in the paragraph added after the
  // loop, at the very end of the text.
  for (int i = 0; i < 20000; ++i) {
    const QString line = QStringLiteral("Строка %1 текста для чтения").arg(i);
    d.paragraphs.push_back({{{line.toStdU16String(), format(18)}}, format(18)});
  }
  d.paragraphs.push_back({{{u"последний мир", format(18)}}, format(18)});
  w->editor().replaceContent(d);
  find(QStringLiteral("мир"));
  EXPECT_EQ(count(), QStringLiteral("1 из 1"));
  // The count is right at once, but the selection has to be waited for. The match is the last
  // three characters, so it starts at the text's length minus 3.
  QTRY_COMPARE(selected(), QStringLiteral("мир"));
  EXPECT_EQ(selectionStart(), w->editor().textLength() - 3);
  press(field(app::kFindField), Qt::Key_Escape);
  EXPECT_TRUE(w->editor().hasFocus());
}

TEST_F(FindBarTest, TheCountFollowsTypingInTheText) {
  w->editor().replaceContent(paragraphs({u"мир"}));
  find(QStringLiteral("мир"));
  EXPECT_EQ(count(), QStringLiteral("1 из 1"));
  w->click(app::kFindCloseButton);
  EXPECT_FALSE(bar()->isVisible());
  w->editor().selectRange(3, 3);
  typeText(&w->editor(), QStringLiteral(" мир"));
  press(&w->editor(), Qt::Key_F, Qt::ControlModifier);
  // The bar kept its needle, and opening it leaves the caret where typing ended, after the last
  // match. No match is selected, so the current number is 0 while the total already includes the
  // typed word.
  EXPECT_EQ(count(), QStringLiteral("0 из 2"));
  typeText(&w->editor(), QStringLiteral(" мир"));
  QTRY_COMPARE(count(), QStringLiteral("0 из 3"));
  w->form->grab().save(QStringLiteral(LECTOREL_RENDER_DIR "/mainwindow-findbar.png"));
}

TEST_F(FindBarTest, TheBarIsMadeOnFirstUseAndTypingInItEndsAReadingNote) {
  // The first frame never shows the bar: the window makes it when it is first asked for.
  EXPECT_EQ(w->form->findChild<app::FindBar*>(), nullptr);
  // Up to here the test looks the bar up with findChild, because the bar() helper asks the window
  // for it and could create it.
  press(&w->editor(), Qt::Key_F, Qt::ControlModifier);
  ASSERT_NE(w->form->findChild<app::FindBar*>(), nullptr);
  ASSERT_TRUE(bar()->isVisible());

  // Its fields are controls of the window like the others: a key in them is the user's action.
  const QString cut = path(QStringLiteral("cut.rtf"));
  // The outer group is never closed, which is what the note in the status bar reports. The
  // dialog's answers are queued before the click because the open action takes them while it runs.
  testwin::writeBytes(cut, "{\\rtf1\\ansi Broken {\\b bold}");
  w->dialogs->openAnswers = {cut};
  w->dialogs->openChoices = {0};
  w->click(app::kOpenButton);
  ASSERT_EQ(w->status(1), QStringLiteral("Файл исправлен при чтении: файл обрывается на середине"));
  typeText(field(app::kFindField), QStringLiteral("b"));
  // One key in the bar's field ends the note, and the status bar shows the file's path again.
  EXPECT_EQ(w->status(1), cut);
}

}  // namespace
