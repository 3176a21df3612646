#include "charformatops.h"
#include "layoutprogress.h"
#include "richeditops.h"
#include "shownedit.h"
#include "slicedlayout.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using lectorel::testing::laidOutCharacters;
using lectorel::testing::largestLayoutTurn;
using lectorel::testing::ShownEditor;

class RichEditTest : public ShownEditor {
protected:
  void SetUp() override {
    ShownEditor::SetUp();
    edit->setFocus();
  }

  // As long a text as the benchmarks load; many slices of the layout.
  static constexpr int kLongText = 510000;

  // `length` positions of Cyrillic words in paragraphs of 100 positions (breaks included).
  doc::Document filled(int length) {
    doc::Document d;
    std::u16string line;
    for (int i = 0; i < 99; ++i) line += (i % 10 == 9) ? u' ' : u'ж';
    while (length > 0) {
      const int take = std::min(length, 100);
      d.paragraphs.push_back(
          {{{line.substr(0, static_cast<std::size_t>(take == 100 ? 99 : take)), doc::CharFormat{}}},
           doc::CharFormat{}});
      length -= take;
    }
    return d;
  }
};

TEST_F(RichEditTest, InitialFormatIsArialNinePointsBlack) {
  const FontRecord expected{"Arial", 9, false, false, {0, 0, 0}, false, false, 204};
  EXPECT_EQ(charFormatOf(*edit), expected);
  EXPECT_EQ(defaultCharFormat(*edit), expected);
  type("abc");
  edit->selectRange(0, -1);
  EXPECT_EQ(charFormatOf(*edit), expected);
}

TEST_F(RichEditTest, TabInsertsATab) {
  type("a");
  QTest::keyClick(edit->viewport(), Qt::Key_Tab);
  type("b");
  EXPECT_EQ(edit->toPlainText(), "a\tb");
  EXPECT_TRUE(edit->hasFocus());
}

TEST_F(RichEditTest, EnterStartsAParagraphAndShiftEnterBreaksTheLine) {
  type("a");
  QTest::keyClick(edit->viewport(), Qt::Key_Return);
  type("b");
  QTest::keyClick(edit->viewport(), Qt::Key_Return, Qt::ShiftModifier);
  type("c");
  const doc::Document d = edit->content();
  ASSERT_EQ(d.paragraphs.size(), 2u);
  EXPECT_EQ(d.paragraphs[1].runs.at(0).text, u"b\u2028c");
  EXPECT_EQ(caretLinePos(*edit), (CaretPos{2, 1}));
}

TEST_F(RichEditTest, TypingAndPastingKnowNoLimitOfLength) {
  edit->replaceContent(filled(600000));
  const int loaded = edit->textLength();
  EXPECT_FALSE(edit->document()->isModified());
  edit->selectRange(0, 0);
  type("xy");
  QTest::keyClick(edit->viewport(), Qt::Key_Return);
  EXPECT_EQ(edit->textLength(), loaded + 3);
  EXPECT_TRUE(edit->toPlainText().startsWith("xy\nж"));
  QApplication::clipboard()->setText("12345");
  edit->paste();
  EXPECT_EQ(edit->textLength(), loaded + 8);
  EXPECT_TRUE(edit->toPlainText().startsWith("xy\n12345ж"));
}

TEST_F(RichEditTest, UserSelectionShowsAHiddenHighlightAgain) {
  setValue(*edit, "some text");
  edit->selectRange(0, 4);
  edit->setSelectionHidden(true);
  EXPECT_TRUE(edit->selectionHidden());
  QTest::keyClick(edit->viewport(), Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_FALSE(edit->selectionHidden());
}

TEST_F(RichEditTest, MouseClickNotifiesOnce) {
  setValue(*edit, "click somewhere in this text");
  edit->selectRange(0, 0);
  QSignalSpy spy(edit.get(), &RichEdit::caretOrSelectionChanged);
  QTest::mouseClick(edit->viewport(), Qt::LeftButton, {}, QPoint(80, 8));
  EXPECT_EQ(spy.count(), 1);
  EXPECT_GT(selectionRange(*edit).end, 0);
}

TEST_F(RichEditTest, ReplacingContentResetsHistoryAndMode) {
  type("abc");
  edit->replaceContent(filled(3));
  edit->stepHistory(true);
  EXPECT_EQ(edit->textLength(), 3);
  EXPECT_FALSE(edit->document()->isModified());
  EXPECT_EQ(selectionRange(*edit), (SelRange{0, 0}));
}

// The whole text replaced as one step of the history, as preparing a text for reading does:
// one undo brings the old text back, one redo the new, and a long text on either side is laid
// out a slice at a time, not at once.
TEST_F(RichEditTest, ReplacingContentAsOneStepUndoesInOne) {
  constexpr int kTwoSlices = 2 * SlicedLayout::kSliceCharacters + 1000;
  const QTextDocument& text = *edit->document();
  edit->replaceContent(filled(kLongText));
  largestLayoutTurn(text);
  ASSERT_EQ(laidOutCharacters(text), text.characterCount());
  doc::Document shorter = filled(kLongText - 1000);
  shorter.paragraphs.front().runs.front().format.bold = true;

  edit->replaceContentAsOneStep(shorter);
  EXPECT_EQ(edit->content(), shorter);
  EXPECT_TRUE(text.isModified());
  EXPECT_EQ(selectionRange(*edit), (SelRange{0, 0}));
  EXPECT_LE(largestLayoutTurn(text), kTwoSlices);
  EXPECT_EQ(laidOutCharacters(text), text.characterCount());

  edit->stepHistory(true);
  EXPECT_EQ(edit->textLength(), kLongText - 1);
  EXPECT_FALSE(text.isUndoAvailable()) << "one step";
  edit->stepHistory(false);
  EXPECT_EQ(edit->content(), shorter);
}

// A text taller than the view is laid out once, at the width left beside the scroll bar,
// rather than first at the full width and again when the bar appears; a short one leaves the
// bar away. The policy the window chose stays in place either way.
TEST_F(RichEditTest, LoadedTextIsLaidOutOnceBesideItsScrollBar) {
  edit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  QApplication::processEvents();
  ASSERT_FALSE(edit->verticalScrollBar()->isVisible());
  std::vector<qreal> widths;
  QObject::connect(edit->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged,
                   edit.get(), [&widths](const QSizeF& size) { widths.push_back(size.width()); });

  edit->replaceContent(filled(20000));
  QApplication::processEvents();
  EXPECT_TRUE(edit->verticalScrollBar()->isVisible());
  EXPECT_EQ(edit->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
  ASSERT_FALSE(widths.empty());
  for (const qreal width : widths) EXPECT_LE(width, edit->viewport()->width());

  edit->replaceContent(filled(300));
  QApplication::processEvents();
  EXPECT_FALSE(edit->verticalScrollBar()->isVisible());
  EXPECT_EQ(edit->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
}

// A long text loaded or changed whole is laid out a slice at a time between events, so that the
// user can go on typing; the layout's own steps would grow to 200000 characters. One turn of
// the event loop may take two slices.
TEST_F(RichEditTest, ALongTextIsLaidOutInSlicesBetweenEvents) {
  constexpr int kTwoSlices = 2 * SlicedLayout::kSliceCharacters + 1000;
  const QTextDocument& text = *edit->document();
  // The caret blinks many times meanwhile; where it is not laid out yet, it is out of sight.
  const struct FastBlink {
    QStyleHints* hints = QGuiApplication::styleHints();
    int before = hints->cursorFlashTime();
    FastBlink() { hints->setCursorFlashTime(10); }
    ~FastBlink() { hints->setCursorFlashTime(before); }
  } blink;
  // A long text, and a novel of three million characters.
  for (const int length : {kLongText, 3000000}) {
    edit->setFocus();
    edit->replaceContent(filled(length));
    EXPECT_LE(largestLayoutTurn(text), kTwoSlices) << length;
    EXPECT_EQ(laidOutCharacters(text), text.characterCount()) << length;
    const QScrollBar& bar = *edit->verticalScrollBar();
    QTRY_COMPARE(bar.maximum() + bar.pageStep(), qRound(text.documentLayout()->documentSize().height()));

    // Select All puts the caret at the end.
    edit->selectRange(0, -1);
    setBold(*edit, true);
    EXPECT_LT(laidOutCharacters(text), text.characterCount()) << length;
    EXPECT_LE(largestLayoutTurn(text), kTwoSlices) << length;
    EXPECT_EQ(laidOutCharacters(text), text.characterCount()) << length;
  }
}

// A text loaded while the slices of the one before are half way down is laid out from its top a
// slice at a time, not at once down to where the slices of the other text were.
TEST_F(RichEditTest, ATextLoadedWhileTheSlicesAreHalfWayDownIsSlicedFromItsTop) {
  constexpr int kTwoSlices = 2 * SlicedLayout::kSliceCharacters + 1000;
  const QTextDocument& text = *edit->document();
  edit->setFocus();
  edit->replaceContent(filled(3000000));
  while (laidOutCharacters(text) < text.characterCount() / 2) QCoreApplication::processEvents();
  edit->replaceContent(filled(3000000));
  EXPECT_LE(largestLayoutTurn(text), kTwoSlices);
  EXPECT_EQ(laidOutCharacters(text), text.characterCount());
}

}  // namespace
