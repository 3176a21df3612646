/*
 * Drives a shown rich text editor through its own methods and through free functions that take it
 * as an argument, and checks what a user or a caller would notice. The tests typically put text in
 * with setValue, mark a range with selectRange, act on it, and read the result back as a range, a
 * format, plain text or a caret line. Keys and clicks go to the viewport, since that is the widget
 * which receives input. Where the point is that nothing happened, a signal spy or the document's
 * modified flag is checked as well as the text.
 */
#include "charformatops.h"
#include "richeditops.h"
#include "shownedit.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace {

using lectorel::testing::ShownEditor;

class RichEditOps : public ShownEditor {};

// The two arguments as given to selectRange, in either order and possibly out of range, with the
// ordered and clamped range they should become.
struct SelCase {
  int start, end;
  SelRange expected;
};

// An end of -1 stands for the end of the text, so {0, -1} gives {0, 11}. Other values are clamped
// to 0..11 and then put in order: {3, 100} becomes {3, 11}, {-5, 2} becomes {0, 2}, and {4, 2}
// reads back as {2, 4}.
TEST_F(RichEditOps, SetSelRangeClampsAndOrders) {
  setValue(*edit, "Hello\nworld");  // 11 positions: the break counts one
  const SelCase cases[] = {
      {0, -1, {0, 11}}, {2, 4, {2, 4}}, {4, 2, {2, 4}}, {3, 100, {3, 11}}, {-5, 2, {0, 2}}, {5, 5, {5, 5}},
  };
  for (const SelCase& c : cases) {
    edit->selectRange(c.start, c.end);
    EXPECT_EQ(selectionRange(*edit), c.expected) << c.start << "," << c.end;
    EXPECT_EQ(selectionLength(*edit), c.expected.end - c.expected.start);
  }
}

// The six Cyrillic letters take twelve bytes in UTF-8, so a length of 6 shows that positions count
// characters.
TEST_F(RichEditOps, RangeCountsCharactersNotBytes) {
  setValue(*edit, QString::fromUtf8("Привет"));
  EXPECT_EQ(selectionLength(*edit), 0);
  edit->selectRange(0, -1);
  EXPECT_EQ(selectionLength(*edit), 6);
}

// The spy is never cleared, so each expected count is the running total, and a step that raised
// two signals would upset the checks after it.
TEST_F(RichEditOps, OneNotificationPerSelectionChange) {
  setValue(*edit, "one two three");
  QSignalSpy spy(edit.get(), &RichEdit::caretOrSelectionChanged);
  edit->selectRange(0, -1);
  EXPECT_EQ(spy.count(), 1);
  edit->selectRange(0, -1);  // the same selection again is no change
  EXPECT_EQ(spy.count(), 1);
  edit->selectRange(4, 4);
  EXPECT_EQ(spy.count(), 2);
  edit->setFocus();
  type("x");
  // Typing changes the text and moves the caret from 4 to 5, yet the two together may raise just
  // one signal.
  EXPECT_EQ(spy.count(), 3);
  QTest::keyClick(edit->viewport(), Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(spy.count(), 4);
  QTest::keyClick(edit->viewport(), Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(spy.count(), 5);
  setValue(*edit, "new");
  EXPECT_EQ(spy.count(), 6);
  // A character-by-character loop raises one notification per character.
  for (int i = 0; i < 3; ++i) {
    edit->selectRange(i, i + 1);
    mergeCharFormat(*edit, FormatScope::Selection, {.size = 12});
  }
  // The three selectRange calls bring the total from 6 to 9. Setting a size on the selection
  // therefore has to stay silent, as it moves neither end of the range.
  EXPECT_EQ(spy.count(), 9);
}

TEST_F(RichEditOps, LinePosAtStartAndAfterBreaks) {
  EXPECT_EQ(caretLinePos(*edit), (CaretPos{0, 0}));
  // The paragraphs start at positions 0, 6, 18, 24 and 36, counting one for each break. So
  // `second` is 9 and `fifth` is 40, which is column 4 of the line with index 4.
  setValue(*edit, "first\nsecond line\nthird\nfourth line\nfifth line");
  // Middle of the second line to the middle of the fifth, both ways.
  const int second = 6 + 3, fifth = 6 + 12 + 6 + 12 + 4;
  edit->selectRange(second, fifth);
  EXPECT_EQ(caretLinePos(*edit), (CaretPos{4, 4}));
  // Given backwards, the range is put in order first, so the caret position reported is still that
  // of its far end.
  edit->selectRange(fifth, second);
  EXPECT_EQ(caretLinePos(*edit), (CaretPos{4, 4}));
  // Just after a paragraph break: the following line, column 0.
  edit->selectRange(0, 6);
  EXPECT_EQ(caretLinePos(*edit), (CaretPos{1, 0}));
}

TEST_F(RichEditOps, LinePosCountsWrappedLines) {
  QString para;
  for (int i = 0; i < 40; ++i) para += QString::fromUtf8("слово ");
  setValue(*edit, para + "\nend");
  const QTextLayout* layout = edit->document()->firstBlock().layout();
  // Asking for the block's rectangle makes the layout work the block out; until then the line
  // count read below would say nothing about wrapping.
  edit->document()->documentLayout()->blockBoundingRect(edit->document()->firstBlock());
  const int wrapped = layout->lineCount();
  ASSERT_GT(wrapped, 2);
  // Walking down visual lines with the keyboard goes one line at a time, column 0.
  edit->setFocus();
  edit->selectRange(0, 0);
  for (int k = 1; k <= wrapped; ++k) {
    QTest::keyClick(edit->viewport(), Qt::Key_Down);
    EXPECT_EQ(caretLinePos(*edit), (CaretPos{k, 0})) << k;
  }
  // The last paragraph's end.
  edit->selectRange(0, -1);
  EXPECT_EQ(caretLinePos(*edit), (CaretPos{wrapped, 3}));
  // A narrower control wraps into more lines.
  edit->resize(150, 400);
  QApplication::processEvents();
  EXPECT_GT(caretLinePos(*edit).line, wrapped);
  // Typing at the start rewraps what follows.
  const int before = caretLinePos(*edit).line;
  // The extra paragraph "x" takes one visual line above the same text at the same width, so the
  // end moves down by exactly one.
  setValue(*edit, "x\n" + para + "\nend");
  edit->selectRange(0, -1);
  EXPECT_EQ(caretLinePos(*edit).line, before + 1);
}

TEST_F(RichEditOps, TheLineFarDownALoadedTextIsGivenOnceTheLayoutGetsThere) {
  QString text;
  for (int i = 0; i < 3000; ++i)
    text += QStringLiteral("Строка %1, довольно длинная, чтобы переноситься.\n").arg(i);
  setValue(*edit, text);
  // The length must be well beyond the threshold for lazy layout, or the end would be laid out at
  // once and there would be nothing to wait for.
  ASSERT_GT(edit->textLength(), RichEdit::kLazyRelayoutFrom * 2);
  QSignalSpy laidOut(edit.get(), &RichEdit::lineLaidOut);
  edit->selectWholeText();
  // Asking lays nothing out: the answer waits for the layout, which heads there between events.
  EXPECT_EQ(laidOutLinePos(*edit), std::nullopt);
  // The limit on turns makes a layout that never gets there fail the assertion below instead of
  // hanging the test.
  for (int turns = 0; laidOut.isEmpty() && turns < 1000; ++turns) QApplication::processEvents();
  ASSERT_EQ(laidOut.size(), 1);
  const std::optional<CaretPos> shown = laidOutLinePos(*edit);
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(*shown, caretLinePos(*edit));
  // There are 3000 paragraphs, so a line index above 3000 is possible only if some of them
  // wrapped.
  EXPECT_GT(shown->line, 3000);
  // The selection is the whole text and the view stayed at its start.
  EXPECT_EQ(selectionRange(*edit), (SelRange{0, edit->textLength()}));
  EXPECT_EQ(edit->verticalScrollBar()->value(), 0);
}

// Four steps are recorded: "ab", the paragraph break, "cd" and the bold. The first undo takes off
// the bold alone, three more empty the text, and the redos bring the steps back in the order they
// were made.
TEST_F(RichEditOps, UndoAndRedoAreMultiLevel) {
  edit->setFocus();
  type("ab");
  QTest::keyClick(edit->viewport(), Qt::Key_Return);
  type("cd");
  edit->selectRange(0, 2);
  setBold(*edit, true);
  EXPECT_TRUE(charFormatOf(*edit).bold);
  edit->stepHistory(true);
  EXPECT_FALSE(charFormatOf(*edit).bold);
  EXPECT_EQ(edit->toPlainText(), "ab\ncd");
  edit->stepHistory(true);
  edit->stepHistory(true);
  edit->stepHistory(true);
  EXPECT_EQ(edit->toPlainText(), "");
  edit->stepHistory(false);
  edit->stepHistory(false);
  EXPECT_EQ(edit->toPlainText(), "ab\n");
  edit->stepHistory(false);
  edit->stepHistory(false);
  EXPECT_EQ(edit->toPlainText(), "ab\ncd");
  edit->selectRange(0, 2);
  EXPECT_TRUE(charFormatOf(*edit).bold);
}

// A text put in with setValue is a starting point, not an edit, so there is no step to undo and
// the selection must survive both calls.
TEST_F(RichEditOps, UndoWithNothingToUndoChangesNothing) {
  setValue(*edit, "kept");
  edit->selectRange(1, 3);
  QSignalSpy spy(edit.get(), &RichEdit::caretOrSelectionChanged);
  edit->stepHistory(true);
  edit->stepHistory(false);
  EXPECT_EQ(edit->toPlainText(), "kept");
  EXPECT_EQ(selectionRange(*edit), (SelRange{1, 3}));
  EXPECT_FALSE(edit->document()->isModified());
  EXPECT_EQ(spy.count(), 0);
}

TEST_F(RichEditOps, ModifiedFlag) {
  EXPECT_FALSE(edit->document()->isModified());
  edit->setFocus();
  type("abc");
  EXPECT_TRUE(edit->document()->isModified()) << "reading the flag leaves it";
  EXPECT_TRUE(edit->document()->isModified());
  edit->document()->setModified(false);
  EXPECT_FALSE(edit->document()->isModified());
  type("d");
  EXPECT_TRUE(edit->document()->isModified());
}

// `before` is put in first, so that the value replaces a text that is already there.
struct ValueCase {
  QString before;
  QString value;
  QString after;
};

// Trailing white space is cut and leading space kept, so a value of blanks alone empties the
// editor. Both "\r\n" and a lone "\r" become one paragraph break.
TEST_F(RichEditOps, SetValueRule) {
  const ValueCase cases[] = {
      {"anything\nat all", " ", ""}, {"x", "abc  ", "abc"},     {"x", " \t\r\n", ""},
      {"x", "a\r\nb\rc", "a\nb\nc"}, {"x", "  lead", "  lead"},
  };
  for (const ValueCase& c : cases) {
    setValue(*edit, c.before);
    setValue(*edit, c.value);
    EXPECT_EQ(edit->toPlainText(), c.after) << c.value.toStdString();
  }
}

// A single space would normally be trimmed to nothing, as the rule above has it. Here it equals
// the current text, so the comparison has to come before the trimming, and the bold stays.
TEST_F(RichEditOps, SetValueOnExactlyTheSameTextChangesNothing) {
  edit->setFocus();
  type(" ");
  edit->selectRange(0, 1);
  setBold(*edit, true);
  QSignalSpy spy(edit.get(), &RichEdit::caretOrSelectionChanged);
  setValue(*edit, " ");
  EXPECT_EQ(edit->toPlainText(), " ");
  EXPECT_TRUE(charFormatOf(*edit).bold);
  EXPECT_EQ(spy.count(), 0);
}

TEST_F(RichEditOps, SetValueReplacesFormattingToo) {
  setValue(*edit, "bold");
  mergeCharFormat(*edit, FormatScope::WholeText, {.bold = true});
  setValue(*edit, "plain");
  edit->selectRange(0, -1);
  EXPECT_EQ(charFormatOf(*edit), defaultCharFormat(*edit));
}

struct ColorCase {
  doc::Color color;
  int number;
};

// The number holds red in its lowest byte, then green, then blue. So {255, 128, 0} is 255 + 128 *
// 256 = 33023, and {0, 0, 128} is 128 * 65536 = 8388608.
TEST_F(RichEditOps, BackgroundColourNumbers) {
  EXPECT_EQ(colorNumber(edit->backColor()), 12632256);
  const ColorCase cases[] = {
      {{0, 0, 128}, 8388608},
      {{192, 192, 192}, 12632256},
      {{255, 128, 0}, 33023},
      {{255, 255, 255}, 16777215},
  };
  for (const ColorCase& c : cases) {
    setBackground(*edit, c.color);
    EXPECT_EQ(colorNumber(edit->backColor()), c.number);
    EXPECT_EQ(colorFromNumber(c.number), c.color);
    // What the user sees: the viewport is painted in that colour.
    const QImage shot = edit->viewport()->grab().toImage();
    // The editor is empty, so a pixel near the bottom right corner shows plain background.
    EXPECT_EQ(shot.pixelColor(shot.width() - 3, shot.height() - 3),
              QColor(c.color.red, c.color.green, c.color.blue));
  }
  setBackground(*edit, std::nullopt);
  EXPECT_EQ(colorNumber(edit->backColor()), 16777215);
  // Components outside 0..255 are clamped, not wrapped: -17 becomes 0 and 300 becomes 255.
  setBackground(*edit, doc::Color{-17, 300, 5});
  EXPECT_EQ(edit->backColor(), (doc::Color{0, 255, 5}));
}

TEST_F(RichEditOps, ClipboardActions) {
  QApplication::clipboard()->clear();
  EXPECT_FALSE(edit->canPaste());
  setValue(*edit, "Hello world");
  edit->selectRange(5, 11);
  edit->cut();
  EXPECT_EQ(edit->toPlainText(), "Hello");
  EXPECT_TRUE(edit->canPaste());
  edit->selectRange(0, 0);
  edit->paste();
  EXPECT_EQ(edit->toPlainText(), " worldHello");
  // The six pasted characters of " world" push "Hello" to positions 6 to 11.
  edit->selectRange(6, 11);
  edit->copy();
  edit->selectRange(0, -1);
  edit->paste();
  EXPECT_EQ(edit->toPlainText(), "Hello");
  // An empty selection copies nothing and keeps the clipboard.
  edit->selectRange(1, 1);
  edit->copy();
  EXPECT_EQ(QApplication::clipboard()->text(), "Hello");
}

TEST_F(RichEditOps, PasteKeepsTheCopiedFormats) {
  setValue(*edit, "plain bold\nnext");
  edit->selectRange(6, 10);
  setBold(*edit, true);
  edit->selectRange(6, 12);  // "bold", the break and "n"
  edit->copy();
  ASSERT_TRUE(QApplication::clipboard()->mimeData()->hasFormat(RichEdit::rtfMimeType()));
  edit->selectRange(0, 0);
  edit->paste();
  EXPECT_EQ(edit->toPlainText(), "bold\nnplain bold\nnext");
  edit->selectRange(0, 4);
  EXPECT_TRUE(charFormatOf(*edit).bold);
  // Position 5 is the pasted "n" after the break. It must not take on the bold of the word copied
  // with it.
  edit->selectRange(5, 6);
  EXPECT_FALSE(charFormatOf(*edit).bold);
}

// Counts the pixels that match a highlight colour exactly, so blended glyph edges are left out.
// Both the active and the inactive colour count, because which one is painted depends on whether
// the window is active.
int highlightPixels(RichEdit& edit) {
  const QImage shot = edit.viewport()->grab().toImage();
  const QColor highlight = edit.palette().color(QPalette::Active, QPalette::Highlight);
  const QColor inactive = edit.palette().color(QPalette::Inactive, QPalette::Highlight);
  int count = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) {
      const QColor c = shot.pixelColor(x, y);
      count += (c == highlight || c == inactive) ? 1 : 0;
    }
  return count;
}

TEST_F(RichEditOps, HiddenSelectionIsNotPainted) {
  setValue(*edit, "some selected text");
  EXPECT_EQ(highlightPixels(*edit), 0);
  edit->selectRange(5, 13);
  EXPECT_GT(highlightPixels(*edit), 50);
  edit->setSelectionHidden(true);
  EXPECT_EQ(highlightPixels(*edit), 0);
  EXPECT_EQ(selectionRange(*edit), (SelRange{5, 13}));
  edit->setSelectionHidden(false);
  EXPECT_GT(highlightPixels(*edit), 50);
}

TEST_F(RichEditOps, UrlDetectionIsDisplayOnly) {
  setValue(*edit, "see http://example.org/x now\nand www.example.com too");
  const doc::Document before = edit->content();
  edit->setUrlDetection(true);
  EXPECT_EQ(edit->content(), before);
  EXPECT_FALSE(edit->document()->isModified());
  const QTextBlock first = edit->document()->firstBlock();
  // Links live in the block's layout as extra format ranges, not in the document's own formats,
  // which is why the content and the modified flag stay as they were.
  const QList<QTextLayout::FormatRange> links = first.layout()->formats();
  ASSERT_EQ(links.size(), 1);
  EXPECT_EQ(links[0].start, 4);
  EXPECT_EQ(links[0].length, 20);
  ASSERT_EQ(first.next().layout()->formats().size(), 1);
  edit->selectRange(4, 10);
  EXPECT_FALSE(charFormatOf(*edit).underline);
  edit->setUrlDetection(false);
  EXPECT_TRUE(edit->document()->firstBlock().layout()->formats().isEmpty());
  EXPECT_EQ(edit->content(), before);
}

TEST_F(RichEditOps, UrlLinksFollowTheTyping) {
  edit->setUrlDetection(true);
  // Gives the links of one paragraph as pairs of start and length, counted from the start of that
  // paragraph.
  auto links = [&](int paragraph) {
    QTextBlock block = edit->document()->findBlockByNumber(paragraph);
    QList<std::pair<int, int>> out;
    for (const QTextLayout::FormatRange& r : block.layout()->formats()) out.append({r.start, r.length});
    return out;
  };
  type("go www.a.ru ok");
  EXPECT_EQ(links(0), (QList<std::pair<int, int>>{{3, 8}}));
  // Breaking the paragraph inside the address leaves "www.a" behind and moves the rest on.
  edit->selectRange(8, 8);
  QTest::keyClick(edit->viewport(), Qt::Key_Return);
  EXPECT_EQ(links(0), (QList<std::pair<int, int>>{{3, 5}}));
  EXPECT_TRUE(links(1).isEmpty());
  // Spoiling the address takes its link away.
  edit->selectRange(3, 4);
  type("x");
  EXPECT_TRUE(links(0).isEmpty());
  edit->setUrlDetection(false);
  edit->selectRange(8, 8);
  type(" http://b.ru");
  EXPECT_TRUE(links(0).isEmpty());
  edit->setUrlDetection(true);
  EXPECT_EQ(links(0), (QList<std::pair<int, int>>{{9, 11}}));
}

// Needs a window of its own, because another widget has to hold the focus first. The check asks
// the window for its focus child, which does not depend on the desktop really activating the
// window.
TEST_F(RichEditOps, BackRtfGivesTheFocusBack) {
  QWidget window;
  auto* other = new QLineEdit(&window);
  auto* own = new RichEdit(&window);
  own->move(0, 40);
  window.show();
  QApplication::setActiveWindow(&window);
  other->setFocus();
  ASSERT_EQ(window.focusWidget(), other);
  focusEditor(*own);
  EXPECT_EQ(window.focusWidget(), own);
}

}  // namespace
