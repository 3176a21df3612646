/*
 * Checks what the size, bold, underline, text colour and background controls do to the document,
 * the selection, the undo history and the view. The fixture loads a small document of mixed
 * formats into a window and counts the selectionFormatShown signals; tests select by mouse or
 * position, use a control and compare the content or the format at the selection. The size action
 * is measured against a slow reference that formats one character at a time in a second editor.
 * The last two tests use a text long enough for stepwise layout and check that the top visible
 * text stays in place.
 */
#include "formatactions.h"

#include "charformatops.h"
#include "feedback.h"
#include "richeditops.h"
#include "userwindow.h"

#include <QScrollBar>

#include <functional>

namespace {

using testwin::UserWindow;

doc::CharFormat format(int halfPoints, bool bold, bool italic, bool underline, doc::Color color,
                       const char* face = "Arial") {
  doc::CharFormat f;
  f.face = face;
  f.halfPoints = halfPoints;
  f.bold = bold;
  f.italic = italic;
  f.underline = underline;
  f.color = color;
  return f;
}

// Three paragraphs of mixed formats, sizes outside the table among them.
doc::Document mixedDocument() {
  const doc::CharFormat plain = format(18, false, false, false, {});
  doc::Document d;
  // Positions that the tests rely on: "abc " is 0 to 3, "bold" 4 to 7, " under" 8 to 13 and the
  // paragraph break 14. The second paragraph starts at 15, its second run at 22, and the last
  // paragraph at 29.
  d.paragraphs.push_back({{{u"abc ", plain},
                           {u"bold", format(24, true, false, false, {})},
                           {u" under", format(16, false, false, true, {0, 0, 255})}},
                          plain});
  // The second run has 23 half points, 11.5 points, which the editor's format reading reports as
  // 11. No entry of the size picker matches that.
  d.paragraphs.push_back({{{u"italic ", format(20, false, true, false, {128, 0, 0}, "Times New Roman")},
                           {u"строка", format(23, true, true, true, {0, 128, 0})}},
                          format(20, false, true, false, {128, 0, 0}, "Times New Roman")});
  d.paragraphs.push_back({{{u"end", plain}}, plain});
  return d;
}

// The size action as the rule states it: one character at a time, each keeping its own format.
void sizeOneByOne(RichEdit& edit, int size) {
  // The range is read before the loop, because every step replaces the selection it came from.
  const SelRange range = selectionRange(edit);
  edit.setSelectionHidden(true);
  for (int i = range.start; i < range.end; ++i) {
    edit.selectRange(i, i + 1);
    // Only the size is set in the merged format, so face, weight, underline and colour of each
    // character stay as they were. Formatting character by character keeps a mixed range from
    // being treated as one format.
    mergeCharFormat(edit, FormatScope::Selection, {.size = size});
  }
}

class FormatActionsTest : public testwin::InFreshFolder {
protected:
  void SetUp() override {
    InFreshFolder::SetUp();
    w = std::make_unique<UserWindow>(root.path());
    w->editor().replaceContent(mixedDocument());
    // Connected after the document is loaded, so that loading it here does not count. A test that
    // needs an exact number resets the counter just before the action.
    QObject::connect(w->form.get(), &app::MainWindow::selectionFormatShown, [this] { ++feedbacks; });
  }
  std::unique_ptr<UserWindow> w;
  int feedbacks = 0;
};

TEST_F(FormatActionsTest, SizeActionGivesWhatTheCharacterByCharacterRuleGives) {
  // Entries are counted from 1, while pageSizes is indexed from 0. Entry 1 is 12 points, 2 is 9
  // and 3 is 8, as other tests here show. The ranges cover several runs, part of a run, a single
  // character, a start on the paragraph break at 14, and the whole text, written as 0 to -1.
  const struct {
    int start;
    int end;
    int entry;
    bool rightToLeft;
  } cases[] = {{0, 26, 1, false}, {2, 20, 3, true}, {5, 6, 2, false}, {14, 25, 1, true}, {0, -1, 3, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << ".." << c.end << " entry " << c.entry);
    w->editor().replaceContent(mixedDocument());
    RichEdit reference;
    reference.replaceContent(mixedDocument());
    reference.selectRange(c.start, c.end);
    // Read back from the editor to turn an end of -1 into a real position, which the mouse drag
    // and the comparisons need.
    const SelRange range = selectionRange(reference);
    sizeOneByOne(reference, w->state.settings.pageSizes[c.entry - 1]);

    // A drag from the end to the start leaves the caret at the start. The text cursor's position
    // therefore tells the two directions apart, though the range itself is the same.
    if (c.rightToLeft)
      w->dragSelect(range.end, range.start);
    else
      w->dragSelect(range.start, range.end);
    ASSERT_EQ(selectionRange(w->editor()), range);
    // Loading and dragging may have raised the signal as well; from here on only the size action
    // counts, and it must report exactly once, however many runs it went through.
    feedbacks = 0;
    w->choose(app::kSizePicker, c.entry);
    EXPECT_EQ(w->editor().content(), reference.content());
    // The user's selection stays, in the direction it was made, and shows.
    EXPECT_EQ(selectionRange(w->editor()), range);
    EXPECT_EQ(w->editor().textCursor().position(), c.rightToLeft ? range.start : range.end);
    EXPECT_FALSE(w->editor().selectionHidden());
    EXPECT_EQ(feedbacks, 1);
    EXPECT_EQ(w->entry(app::kSizePicker), c.entry);
    // Line and column count from 0 and the status bar shows them from 1, hence the added 1 in both
    // texts.
    const CaretPos caret = caretLinePos(w->editor());
    EXPECT_EQ(w->status(2), QStringLiteral(" Стр.: %1").arg(caret.line + 1));
    EXPECT_EQ(w->status(3), QStringLiteral(" Кол.: %1").arg(caret.column + 1));
    EXPECT_TRUE(w->editor().hasFocus());
  }
}

TEST_F(FormatActionsTest, BoldAfterASizeGoesToTheWholeRangeStillSelected) {
  for (const bool rightToLeft : {false, true}) {
    SCOPED_TRACE(rightToLeft ? "right to left" : "left to right");
    w->editor().replaceContent(mixedDocument());
    if (rightToLeft)
      w->dragSelect(11, 0);
    else
      w->dragSelect(0, 11);
    // The range 0 to 11 ends in the middle of " under". If the size action left a shorter
    // selection behind, the bold that follows would reach only part of the range.
    w->choose(app::kSizePicker, 1);
    w->click(app::kBoldButton);
    EXPECT_EQ(selectionRange(w->editor()), (SelRange{0, 11}));
    EXPECT_FALSE(w->editor().selectionHidden());
    // This moves the selection, so it comes after the checks on it. Characters 0 to 10 must be
    // bold at 12 points; 11 to 13 are the rest of " under" and must still be plain at 8.
    for (int i = 0; i < 14; ++i) {
      w->editor().selectRange(i, i + 1);
      EXPECT_EQ(charFormatOf(w->editor()).bold, i < 11 || (i >= 4 && i < 8)) << "character " << i;
      EXPECT_EQ(charFormatOf(w->editor()).size, i < 11 ? 12 : 8) << "character " << i;
    }
  }
}

TEST_F(FormatActionsTest, SizeActionIsOneUndoStep) {
  const doc::Document before = w->editor().content();
  // The range spans four runs and a paragraph break, yet a single undo has to bring back the whole
  // document.
  w->dragSelect(0, 20);
  w->choose(app::kSizePicker, 1);
  EXPECT_NE(w->editor().content(), before);
  w->click(app::kUndoButton);
  EXPECT_EQ(w->editor().content(), before);
  w->click(app::kRedoButton);
  EXPECT_EQ(charFormatOf(w->editor()).size, 12);
}

TEST_F(FormatActionsTest, SizeActionWithoutSelectionChangesNothing) {
  const doc::Document before = w->editor().content();
  // A caret at 2 stands in 9-point text, entry 2. Choosing entry 1 has no range to act on, so the
  // picker must return to 2 instead of showing a size the text lacks.
  w->clickAt(2);
  w->choose(app::kSizePicker, 1);
  EXPECT_EQ(w->editor().content(), before);
  EXPECT_EQ(charFormatOf(w->editor()).size, 9) << "the format for typed text stays";
  EXPECT_EQ(w->entry(app::kSizePicker), 2) << "and the picker shows it";
  EXPECT_EQ(selectionRange(w->editor()), (SelRange{2, 2}));
}

TEST_F(FormatActionsTest, ACaretInTextOfAnotherSizeShowsNoEntryAndChoosingStillApplies) {
  w->clickAt(12);  // inside " under", 8 points
  EXPECT_EQ(w->entry(app::kSizePicker), 3);
  w->clickAt(6);  // inside "bold", 12 points
  EXPECT_EQ(w->entry(app::kSizePicker), 1);
  w->clickAt(24);  // inside "строка", 11.5 points: read as 11, not in the table
  EXPECT_EQ(charFormatOf(w->editor()).size, 11);
  // Entry 0 means that nothing is chosen in the picker. A size outside the table must show as
  // that, not as the nearest entry.
  EXPECT_EQ(w->entry(app::kSizePicker), 0);
  w->dragSelect(23, 26);
  EXPECT_EQ(w->entry(app::kSizePicker), 0);
  // With no entry shown, choosing one still counts as a change and applies 9 points to the
  // selection.
  w->choose(app::kSizePicker, 2);
  w->editor().selectRange(23, 26);
  EXPECT_EQ(charFormatOf(w->editor()).size, 9);
}

// Bold and underline toggle: the buttons follow every change at once, so each press takes the
// attribute off again or puts it back, over a range as at a bare caret.
TEST_F(FormatActionsTest, BoldAndUnderlineToggleAtEveryPress) {
  const struct {
    const char* how;
    std::function<void(UserWindow&)> press;
    QStringView button;
    // A plain function pointer is enough here because these lambdas capture nothing; each picks
    // the one attribute its toggle changes.
    bool (*state)(const FontRecord&);
  } toggles[] = {
      {"Ctrl+B", [](UserWindow& u) { QTest::keyClick(&u.editor(), Qt::Key_B, Qt::ControlModifier); },
       app::kBoldButton, [](const FontRecord& f) { return f.bold; }},
      {"B", [](UserWindow& u) { u.click(app::kBoldButton); }, app::kBoldButton,
       [](const FontRecord& f) { return f.bold; }},
      {"Ctrl+U", [](UserWindow& u) { QTest::keyClick(&u.editor(), Qt::Key_U, Qt::ControlModifier); },
       app::kUnderlineButton, [](const FontRecord& f) { return f.underline; }},
      {"U", [](UserWindow& u) { u.click(app::kUnderlineButton); }, app::kUnderlineButton,
       [](const FontRecord& f) { return f.underline; }}};
  for (const auto& t : toggles) {
    for (const bool caret : {false, true}) {
      SCOPED_TRACE(testing::Message() << t.how << (caret ? " at a caret" : " over a range"));
      // Reloading for each round gives a plain start, since both position 2 and the range 0 to 3
      // lie in "abc ". The first press must therefore switch the attribute on.
      w->editor().replaceContent(mixedDocument());
      if (caret)
        w->clickAt(2);
      else
        w->dragSelect(0, 3);
      // Three presses end with the attribute on, which the typed letter below depends on. No
      // events are processed between the press and the checks, so the button has to follow within
      // the action itself.
      for (const bool expected : {true, false, true}) {
        t.press(*w);
        EXPECT_EQ(t.state(charFormatOf(w->editor())), expected);
        EXPECT_EQ(w->pressed(t.button), expected) << "the button shows it at once";
      }
      EXPECT_EQ(selectionRange(w->editor()), caret ? (SelRange{2, 2}) : (SelRange{0, 3}));
      if (caret) {
        // The letter goes in at the caret, position 2, so the range 2 to 3 selects exactly that
        // letter.
        QTest::keyClicks(&w->editor(), QStringLiteral("Z"));
        w->editor().selectRange(2, 3);
        EXPECT_TRUE(t.state(charFormatOf(w->editor()))) << "typed text takes it";
      }
    }
  }
}

// Undo and redo of a size show the size the text has again, by button and by key.
TEST_F(FormatActionsTest, UndoAndRedoOfASizeShowInThePicker) {
  auto* picker = w->get<QComboBox>(app::kSizePicker);
  w->dragSelect(0, 3);
  // The picker's text names the size: the first of the two names stands for 9 points and the
  // second for 12.
  ASSERT_EQ(picker->currentText(), QStringLiteral("Средний"));
  w->choose(app::kSizePicker, 1);
  EXPECT_EQ(picker->currentText(), QStringLiteral("Крупный"));
  w->click(app::kUndoButton);
  EXPECT_EQ(picker->currentText(), QStringLiteral("Средний"));
  w->click(app::kRedoButton);
  EXPECT_EQ(picker->currentText(), QStringLiteral("Крупный"));
  QTest::keyClick(&w->editor(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(picker->currentText(), QStringLiteral("Средний"));
  QTest::keyClick(&w->editor(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(picker->currentText(), QStringLiteral("Крупный"));
  // The same for bold and the text colour.
  w->click(app::kBoldButton);
  ASSERT_TRUE(w->pressed(app::kBoldButton));
  w->click(app::kUndoButton);
  EXPECT_FALSE(w->pressed(app::kBoldButton));
  w->choose(app::kTextColorPicker, 10);
  ASSERT_EQ(w->entry(app::kTextColorPicker), 10);
  // Undoing the colour takes the picker from entry 10 back to 1, the entry for the text's colour
  // before the change.
  QTest::keyClick(&w->editor(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(w->entry(app::kTextColorPicker), 1);
}

TEST_F(FormatActionsTest, BoldAndUnderlineAtABareCaretFormatOnlyTypedText) {
  const doc::Document before = w->editor().content();
  w->clickAt(1);
  w->click(app::kUnderlineButton);
  // At a bare caret the button changes only the format for the next typed text, so the document
  // has to be equal until the letter comes.
  EXPECT_EQ(w->editor().content(), before);
  QTest::keyClicks(&w->editor(), QStringLiteral("Z"));
  w->editor().selectRange(1, 2);
  EXPECT_TRUE(charFormatOf(w->editor()).underline);
  EXPECT_TRUE(w->pressed(app::kUnderlineButton));
}

TEST_F(FormatActionsTest, TextColourGoesToTheWholeTextAndNothingElse) {
  // The expected document is built by hand from the current one: each run and each paragraph's end
  // format turn red and nothing else differs. Leaving out the end formats would make the
  // comparison fail.
  doc::Document expected = w->editor().content();
  for (doc::Paragraph& p : expected.paragraphs) {
    for (doc::Run& r : p.runs) r.format.color = {255, 0, 0};
    p.endFormat.color = {255, 0, 0};
  }
  // Only two characters are selected, and the colour still has to reach the whole text. The
  // selection must survive it, and the page background must keep its value.
  w->dragSelect(9, 11);
  w->choose(app::kTextColorPicker, 10);
  EXPECT_EQ(w->editor().content(), expected);
  EXPECT_EQ(selectionRange(w->editor()), (SelRange{9, 11}));
  EXPECT_EQ(w->state.settings.pageBackground, (Rgb{212, 208, 200}));
}

TEST_F(FormatActionsTest, BackgroundSetsTheSettingAndTheEditor) {
  const doc::Document before = w->editor().content();
  w->choose(app::kBackgroundPicker, 12);
  EXPECT_EQ(w->state.settings.pageBackground, (Rgb{255, 128, 0}));
  // The number holds red in the low byte, then green, then blue: 255 + 128 * 256 + 0 * 65536 =
  // 33023.
  EXPECT_EQ(colorNumber(w->editor().backColor()), 33023);
  EXPECT_EQ(w->editor().content(), before);
  EXPECT_TRUE(w->editor().hasFocus());
}

}  // namespace

namespace {

// A document long enough that a format over all of it is laid out anew in steps.
doc::Document longDocument() {
  doc::Document d;
  const doc::CharFormat plain = format(18, false, false, false, {});
  // Each line has at least 56 characters, so 2000 of them give well over 110,000.
  for (int i = 0; i < 2000; ++i)
    d.paragraphs.push_back({{{QStringLiteral("Строка %1 длинного текста для телефона, ещё немного слов.")
                                  .arg(i)
                                  .toStdU16String(),
                              plain}},
                            plain});
  return d;
}

}  // namespace

TEST_F(FormatActionsTest, TheViewStaysPutWhenAFormatGoesOverALargeSelection) {
  w->editor().replaceContent(longDocument());
  // Below this length the editor would not take the stepwise path, and the test would pass without
  // having tried it.
  ASSERT_GT(w->editor().textLength(), RichEdit::kLazyRelayoutFrom);
  QScrollBar* bar = w->editor().verticalScrollBar();
  // The cases run one after another on the same text without a reload, so formats add up. The size
  // case picks entry 3 if 1 is showing and 1 otherwise, so that it really changes the size.
  const struct {
    const char* what;
    std::function<void()> apply;
  } cases[] = {{"bold", [this] { w->click(app::kBoldButton); }},
               {"underline", [this] { w->click(app::kUnderlineButton); }},
               {"size", [this] { w->choose(app::kSizePicker, w->entry(app::kSizePicker) == 1 ? 3 : 1); }},
               {"colour", [this] { w->choose(app::kTextColorPicker, 10); }}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The user reads in the middle, selects all and formats.
    w->editor().setFocus();
    // Going to the end comes before the scroll bar's maximum is read, because a caret there needs
    // the text above it laid out; half the maximum is then the middle of the text.
    QTest::keyClick(&w->editor(), Qt::Key_End, Qt::ControlModifier);
    bar->setValue(bar->maximum() / 2);
    QTest::keyClick(&w->editor(), Qt::Key_A, Qt::ControlModifier);
    QApplication::processEvents();
    const int before = bar->value();
    // The position of the text at the viewport's top left corner is the measure for staying put.
    // It must be above 0, or a view that had jumped to the top would look unchanged.
    const int shown = w->editor().cursorForPosition(QPoint(0, 0)).position();
    ASSERT_GT(shown, 0);
    c.apply();
    // Work that waits for the event loop gets to run before the view is checked, so a jump caused
    // by later layout would show.
    QApplication::processEvents();
    EXPECT_EQ(selectionRange(w->editor()), (SelRange{0, w->editor().textLength()}));
    EXPECT_EQ(w->editor().cursorForPosition(QPoint(0, 0)).position(), shown);
    // A size changes the lines above, so only the text shown at the top stays the same.
    if (std::string(c.what) != "size") {
      EXPECT_EQ(bar->value(), before);
    }
  }
}

TEST_F(FormatActionsTest, UndoAndRedoOfAFormatOverALargeTextKeepTheView) {
  w->editor().replaceContent(longDocument());
  const doc::Document plain = w->editor().content();
  QScrollBar* bar = w->editor().verticalScrollBar();
  // The user reads in the middle, selects all and makes it bold.
  w->editor().setFocus();
  QTest::keyClick(&w->editor(), Qt::Key_End, Qt::ControlModifier);
  bar->setValue(bar->maximum() / 2);
  QTest::keyClick(&w->editor(), Qt::Key_A, Qt::ControlModifier);
  w->click(app::kBoldButton);
  QApplication::processEvents();
  const doc::Document bold = w->editor().content();
  ASSERT_NE(bold, plain);
  const int shown = w->editor().cursorForPosition(QPoint(0, 0)).position();
  ASSERT_GT(shown, 0);
  const struct {
    const char* what;
    std::function<void()> back;
    std::function<void()> forward;
  } cases[] = {
      {"buttons", [this] { w->click(app::kUndoButton); }, [this] { w->click(app::kRedoButton); }},
      {"keys", [this] { QTest::keyClick(&w->editor(), Qt::Key_Z, Qt::ControlModifier); },
       [this] { QTest::keyClick(&w->editor(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }}};
  // Each round starts from the bold text and ends there, since the redo restores what the undo
  // removed. That lets the keys go through the same check after the buttons without preparing
  // anything again.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.back();
    QApplication::processEvents();
    EXPECT_EQ(w->editor().content(), plain);
    EXPECT_EQ(w->editor().cursorForPosition(QPoint(0, 0)).position(), shown);
    c.forward();
    QApplication::processEvents();
    EXPECT_EQ(w->editor().content(), bold);
    EXPECT_EQ(w->editor().cursorForPosition(QPoint(0, 0)).position(), shown);
  }
}
