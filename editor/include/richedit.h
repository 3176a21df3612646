#pragma once

#include "styledtext.h"

#include <QTextEdit>

#include <memory>
#include <optional>

class LayoutGoal;
class LineIndex;
class SlicedLayout;
class UrlHighlighter;
class ViewZoom;

/// The document editor: a QTextEdit that behaves as the program's rich-edit control.
class RichEdit : public QTextEdit {
  Q_OBJECT

public:
  explicit RichEdit(QWidget* parent = nullptr);
  ~RichEdit() override;

  /// The font of typed text and of the control: "Arial" at 9 points.
  static QFont baseFont();

  /// Characters in the text; each paragraph break counts as one.
  int textLength() const;
  /// Selects [start, end): an end below 0 or past the text means its end; the caret goes to `end`.
  void selectRange(int start, int end);
  /// The selection as {start, end} with start <= end.
  std::pair<int, int> selectedRange() const;
  /// The wrapped line that shows `position`: its number and the position of its first character.
  std::pair<int, int> lineOf(int position) const;
  /// The same once the layout has reached `position`, and nothing before: asking lays nothing
  /// out. Far down a text just loaded or formatted whole, the layout gets there in the background.
  std::optional<std::pair<int, int>> laidOutLineOf(int position) const;
  /// Lays the text out down to `position` a slice at a time between events, the window
  /// answering the user meanwhile; lineLaidOut() follows once laidOutLineOf() knows it.
  void layOutTowards(int position);

  /// Selects the whole text with the caret at its end, as Ctrl+A does: the lines on screen stay
  /// where they are, for the focus return that follows as well.
  void selectWholeText();
  /// One step back (`back`) or forward in the undo history. A step over much of the text is laid
  /// out anew in steps and keeps the lines on screen where they were, as a format over the
  /// whole text does; a smaller one brings the caret into view as usual.
  void stepHistory(bool back);

  /// The whole content as a model.
  doc::Document content() const;
  /// Replaces the whole content: no undo history, not modified, caret at the start, and one
  /// selection-change notification.
  void replaceContent(const doc::Document& model);
  /// Replaces the whole content as one step of the undo history, the caret at the start. A
  /// text of more than kLazyRelayoutFrom characters, before or after, is laid out anew in steps.
  void replaceContentAsOneStep(const doc::Document& model);

  /// The format of new text in an emptied control: "Arial", 9 points, black.
  const doc::CharFormat& defaultFormat() const { return defaultFormat_; }

  /// Merges `change` into the characters of `range` (and into the formats its paragraphs give
  /// typed text, with `blocksToo`) as one step of the undo history. A range of more than
  /// kLazyRelayoutFrom characters is laid out anew in steps, as a loaded document is.
  void applyFormat(QTextCursor range, const QTextCharFormat& change, bool blocksToo = false);

  static constexpr int kLazyRelayoutFrom = 50000;

  bool selectionHidden() const { return selectionHidden_; }
  /// Hides the selection highlight until the user next presses a key or a mouse button in the control.
  void setSelectionHidden(bool hidden);

  /// While held, something else restores the lines on screen after a change, so bringing the
  /// caret into view is left out: it would only be undone, after laying the text out down to the caret.
  void holdView(bool held) { viewHeld_ = held; }
  /// Also held until the events at hand are handled after selectWholeText() and a large history step.
  bool viewHeld() const { return viewHeld_ || viewKeptForEvent_; }

  bool urlDetection() const;
  void setUrlDetection(bool on);

  /// One colour for the whole viewport, components clamped to 0..255.
  void setBackColor(doc::Color color);
  doc::Color backColor() const { return back_; }

  /// The view's zoom in percent (50 to 400): the text shown larger or smaller, the document as it is.
  int zoom() const;
  void setZoom(int percent);

  /// Mime type of the RTF that copying puts on the clipboard and pasting prefers.
  static const QString& rtfMimeType();

signals:
  /// Raised once for every change of the selection or caret, whoever made it, and once
  /// after the whole content was replaced.
  void caretOrSelectionChanged();
  /// Raised after the user undid or redid a step with the keyboard: the format at the selection
  /// may have changed although the selection did not move.
  void historyStepped();
  /// The layout reached the position layOutTowards() was last given.
  void lineLaidOut();
  /// The wheel turned with Ctrl held: `steps` notches away from the user (up) or, below 0, towards.
  void zoomWheeled(int steps);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;
  QMimeData* createMimeDataFromSelection() const override;

private:
  void reportSelectionIfMoved();
  void paintWithoutSelection(QPaintEvent* event);
  /// Keeps the view for the focus return of the action at hand.
  void keepViewForThisEvent();

  doc::CharFormat defaultFormat_;
  doc::Color back_{192, 192, 192};
  bool selectionHidden_ = false;
  bool viewHeld_ = false;
  bool viewKeptForEvent_ = false;
  int quiet_ = 0;
  int reportedStart_ = 0;
  int reportedEnd_ = 0;
  LineIndex* lines_;
  // A long text, loaded or changed whole, is laid out between events, a slice at a time.
  SlicedLayout* slices_;
  LayoutGoal* layoutGoal_;
  UrlHighlighter* urls_;
  std::unique_ptr<ViewZoom> zoom_;
  int wheelTurned_ = 0;         // of a notch, by a fine-grained wheel
  QObject* control_ = nullptr;  // Qt's text control inside, whose timer blinks the caret
};
