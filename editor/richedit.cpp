#include "richedit.h"

#include "layoutgoal.h"
#include "documentmapper.h"
#include "installedfamily.h"
#include "lazyrelayout.h"
#include "qtcolor.h"
#include "lineindex.h"
#include "rtfreader.h"
#include "rtfwriter.h"
#include "slicedlayout.h"
#include "urlhighlighter.h"
#include "viewzoom.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QWheelEvent>

#include <algorithm>
#include <climits>

namespace {

// Whether the paragraphs alone, one line each at the smallest size they use, are taller than
// `height`: a line is never lower than nine tenths of its font's size.
bool surelyTallerThan(const doc::Document& model, int height, int dpi) {
  int smallest = INT_MAX;
  for (const doc::Paragraph& paragraph : model.paragraphs) {
    smallest = std::min(smallest, paragraph.endFormat.halfPoints);
    for (const doc::Run& run : paragraph.runs) smallest = std::min(smallest, run.format.halfPoints);
  }
  if (smallest <= 0 || smallest == INT_MAX) return false;
  const double lowestLine = 0.9 * smallest / 2.0 * dpi / 72.0;
  return static_cast<double>(model.paragraphs.size()) * lowestLine > height;
}

}  // namespace

RichEdit::RichEdit(QWidget* parent)
    : QTextEdit(parent),
      lines_(new LineIndex(document())),
      slices_(new SlicedLayout(document())),
      layoutGoal_(new LayoutGoal(slices_, lines_)),
      urls_(new UrlHighlighter(this)) {
  setAcceptRichText(true);
  setTabChangesFocus(false);
  // Tab stops every half inch, as rich-text editors on the desktop have them.
  setTabStopDistance(logicalDpiX() / 2.0);
  setLineWrapMode(QTextEdit::WidgetWidth);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  const QFont base = baseFont();
  setFont(base);
  document()->setDefaultFont(base);
  document()->setUndoRedoEnabled(true);
  DocumentMapper::fill(*document(), {});
  setCurrentCharFormat(DocumentMapper::toQt(defaultFormat_));
  document()->setModified(false);
  setBackColor(back_);
  zoom_ = std::make_unique<ViewZoom>(*this);
  connect(this, &QTextEdit::cursorPositionChanged, this, &RichEdit::reportSelectionIfMoved);
  connect(this, &QTextEdit::selectionChanged, this, &RichEdit::reportSelectionIfMoved);
  connect(layoutGoal_, &LayoutGoal::reached, this, &RichEdit::lineLaidOut);
  for (QObject* child : children())
    if (child->inherits("QWidgetTextControl")) control_ = child;
  if (control_) control_->installEventFilter(this);
}

// The caret's blink asks where the caret stands, which lays the text out down to it at once.
// Where the layout has not come yet the caret is out of sight, and its blink waits.
bool RichEdit::eventFilter(QObject* watched, QEvent* event) {
  if (watched == control_ && event->type() == QEvent::Timer && !SlicedLayout::laidOut(textCursor().block()))
    return true;
  return QTextEdit::eventFilter(watched, event);
}

RichEdit::~RichEdit() = default;

QFont RichEdit::baseFont() {
  QFont base(installedFamily(QStringLiteral("Arial")), 9);
  // Cyrillic and Latin text needs no complex shaping; without it laying out a long document
  // takes a fraction of the time.
  base.setStyleStrategy(QFont::PreferNoShaping);
  return base;
}

int RichEdit::textLength() const { return document()->characterCount() - 1; }

void RichEdit::selectRange(int start, int end) {
  const int length = textLength();
  if (end < 0 || end > length) end = length;
  start = std::clamp(start, 0, length);
  QTextCursor cursor(document());
  cursor.setPosition(start);
  cursor.setPosition(end, QTextCursor::KeepAnchor);
  setTextCursor(cursor);
}

std::pair<int, int> RichEdit::selectedRange() const {
  const QTextCursor cursor = textCursor();
  return {cursor.selectionStart(), cursor.selectionEnd()};
}

std::pair<int, int> RichEdit::lineOf(int position) const {
  const LineIndex::Line line = lines_->lineOf(position);
  return {line.number, line.start};
}

std::optional<std::pair<int, int>> RichEdit::laidOutLineOf(int position) const {
  const std::optional<LineIndex::Line> line = lines_->laidOutLineOf(position);
  if (!line) return std::nullopt;
  return std::pair{line->number, line->start};
}

void RichEdit::layOutTowards(int position) { layoutGoal_->reach(position); }

void RichEdit::selectWholeText() {
  // Unlike setting a cursor, this neither brings the caret into view nor asks where the
  // selection ends, either of which would lay the whole text out first. A caret that moves
  // also learns how far across it stands, which lays the text out down to it, unless an edit
  // block is open: then it leaves that for later. The block changes nothing, so the document
  // need not announce its end.
  ++quiet_;
  QTextCursor block(document());
  block.beginEditBlock();
  selectAll();
  {
    const QSignalBlocker silent(document());
    block.endEditBlock();
  }
  --quiet_;
  reportSelectionIfMoved();
  keepViewForThisEvent();
}

namespace {

// Where the line of `position` stands in the viewport; asking lays the text out down to it, and no further.
int lineTop(const QTextEdit& edit, int position) {
  QTextCursor cursor(edit.document());
  cursor.setPosition(position);
  return edit.cursorRect(cursor).top();
}

}  // namespace

void RichEdit::stepHistory(bool back) {
  // With nothing to step nothing changes, the view included.
  if (!(back ? document()->isUndoAvailable() : document()->isRedoAvailable())) {
    keepViewForThisEvent();
    return;
  }
  const int top = cursorForPosition(QPoint(0, 0)).position();
  const int offset = lineTop(*this, top);
  bool large = false;
  // The selection is reported once the step is done and laid out again, not halfway.
  ++quiet_;
  {
    // Qt repaints the old selection first, which lays the text out down to its end, and the
    // caret of a large change stands at the end of what it changed.
    const bool beyondLayout = !lines_->laidOutLineOf(selectedRange().second);
    const LazyRelayout later(*document(), beyondLayout, kLazyRelayoutFrom);
    if (back)
      undo();
    else
      redo();
    large = later.holding();
  }
  --quiet_;
  if (large) {
    const int shift = lineTop(*this, std::min(top, textLength())) - offset;
    verticalScrollBar()->setValue(verticalScrollBar()->value() + shift);
    keepViewForThisEvent();
  }
  reportSelectionIfMoved();
}

doc::Document RichEdit::content() const { return DocumentMapper::read(*document(), defaultFormat_); }

void RichEdit::replaceContent(const doc::Document& model) {
  ++quiet_;
  // The control's own cursor leaves the document while it loads: riding along with the new
  // text, it would have the whole document laid out at once when it moves back to the start,
  // instead of step by step as the layout does for new text.
  setTextCursor(QTextCursor());
  // A text sure to overflow the view gets its scroll bar before it is laid out, so that it is
  // laid out once at the narrower width, not again when the bar appears.
  const Qt::ScrollBarPolicy scrollBar = verticalScrollBarPolicy();
  if (scrollBar == Qt::ScrollBarAsNeeded && surelyTallerThan(model, viewport()->height(), logicalDpiY()))
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Marks over the old text (the misspelt words') would ride along to the end of the new one,
  // and taking them away then would have it all laid out at once.
  setExtraSelections({});
  document()->setUndoRedoEnabled(false);
  DocumentMapper::fill(*document(), model);
  document()->setUndoRedoEnabled(true);
  setVerticalScrollBarPolicy(scrollBar);
  setTextCursor(QTextCursor(document()));
  if (model.paragraphs.empty()) setCurrentCharFormat(DocumentMapper::toQt(defaultFormat_));
  document()->setModified(false);
  --quiet_;
  reportedStart_ = reportedEnd_ = 0;
  emit caretOrSelectionChanged();
}

void RichEdit::replaceContentAsOneStep(const doc::Document& model) {
  ++quiet_;
  // As in replaceContent: the control's own cursor would ride along with the new text.
  setTextCursor(QTextCursor());
  const LazyRelayout later(*document(), textLength() > kLazyRelayoutFrom, kLazyRelayoutFrom);
  QTextCursor whole(document());
  whole.select(QTextCursor::Document);
  // One edit block, so that one undo brings the old text back whole.
  whole.beginEditBlock();
  DocumentMapper::insert(whole, model);
  whole.endEditBlock();
  setTextCursor(QTextCursor(document()));
  --quiet_;
  reportedStart_ = reportedEnd_ = 0;
  emit caretOrSelectionChanged();
}

void RichEdit::applyFormat(QTextCursor range, const QTextCharFormat& change, bool blocksToo) {
  // Laid out at once, a change over a whole large document would take hundreds of milliseconds.
  const LazyRelayout later(*document(), range.selectionEnd() - range.selectionStart() > kLazyRelayoutFrom);
  // One merge over the range: the layout then redoes the changed paragraphs once.
  range.beginEditBlock();
  range.mergeCharFormat(change);
  if (blocksToo) range.mergeBlockCharFormat(change);
  range.endEditBlock();
}

void RichEdit::setSelectionHidden(bool hidden) {
  if (selectionHidden_ == hidden) return;
  selectionHidden_ = hidden;
  viewport()->update();
}

bool RichEdit::urlDetection() const { return urls_->document() != nullptr; }

void RichEdit::setUrlDetection(bool on) {
  if (on == urlDetection()) return;
  urls_->setDocument(on ? document() : nullptr);
}

void RichEdit::setBackColor(doc::Color color) {
  back_ = clampedColor(color);
  const QColor shown = toQColor(back_);
  // The text area gets the colour too: under an application style sheet it keeps a palette
  // of its own and would not follow the control's.
  for (QWidget* widget : {static_cast<QWidget*>(this), viewport()}) {
    QPalette pal = widget->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
      pal.setColor(group, QPalette::Base, shown);
    widget->setPalette(pal);
  }
  viewport()->update();
}

int RichEdit::zoom() const { return zoom_->percent(); }

void RichEdit::setZoom(int percent) { zoom_->setPercent(percent); }

// Qt's own Ctrl+wheel changes the control's font, which is the document's default: the window
// zooms the view instead.
void RichEdit::wheelEvent(QWheelEvent* event) {
  if (!(event->modifiers() & Qt::ControlModifier)) {
    QTextEdit::wheelEvent(event);
    return;
  }
  event->accept();
  constexpr int kNotch = 120;
  wheelTurned_ += event->angleDelta().y();
  const int steps = wheelTurned_ / kNotch;
  wheelTurned_ -= steps * kNotch;
  if (steps != 0) emit zoomWheeled(steps);
}

const QString& RichEdit::rtfMimeType() {
  static const QString type = QStringLiteral("text/rtf");
  return type;
}

void RichEdit::keepViewForThisEvent() {
  if (viewKeptForEvent_) return;
  viewKeptForEvent_ = true;
  QMetaObject::invokeMethod(
      this, [this] { viewKeptForEvent_ = false; }, Qt::QueuedConnection);
}

void RichEdit::reportSelectionIfMoved() {
  if (quiet_ > 0) return;
  const auto [start, end] = selectedRange();
  if (start == reportedStart_ && end == reportedEnd_) return;
  reportedStart_ = start;
  reportedEnd_ = end;
  emit caretOrSelectionChanged();
}

void RichEdit::keyPressEvent(QKeyEvent* event) {
  setSelectionHidden(false);
  const bool back = event->matches(QKeySequence::Undo);
  if (!isReadOnly() && (back || event->matches(QKeySequence::Redo))) {
    stepHistory(back);
    event->accept();
    emit historyStepped();
    return;
  }
  QTextEdit::keyPressEvent(event);
}

void RichEdit::mousePressEvent(QMouseEvent* event) {
  setSelectionHidden(false);
  QTextEdit::mousePressEvent(event);
}

void RichEdit::paintEvent(QPaintEvent* event) {
  if (selectionHidden_ && textCursor().hasSelection()) {
    paintWithoutSelection(event);
    return;
  }
  QTextEdit::paintEvent(event);
}

void RichEdit::paintWithoutSelection(QPaintEvent* event) {
  QPainter painter(viewport());
  const QPoint offset(horizontalScrollBar()->value(), verticalScrollBar()->value());
  const QRect clip = event->rect().translated(offset);
  painter.translate(-offset);
  painter.setClipRect(clip);
  QAbstractTextDocumentLayout::PaintContext context;
  context.palette = palette();
  context.clip = clip;
  context.cursorPosition = -1;
  document()->documentLayout()->draw(&painter, context);
}

bool RichEdit::canInsertFromMimeData(const QMimeData* source) const {
  return source != nullptr && !isReadOnly() && (source->hasText() || source->hasFormat(rtfMimeType()));
}

void RichEdit::insertFromMimeData(const QMimeData* source) {
  if (!canInsertFromMimeData(source)) return;
  QTextCursor cursor = textCursor();
  cursor.beginEditBlock();
  if (source->hasFormat(rtfMimeType())) {
    const QByteArray bytes = source->data(rtfMimeType());
    DocumentMapper::insert(
        cursor, rtf::readRtf(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))));
  } else {
    QString text = source->text();
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    cursor.insertText(text);
  }
  cursor.endEditBlock();
  setTextCursor(cursor);
  ensureCursorVisible();
}

QMimeData* RichEdit::createMimeDataFromSelection() const {
  auto* data = new QMimeData;
  const QTextCursor cursor = textCursor();
  QString text = cursor.selectedText();
  text.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
  data->setText(text);
  const std::string rtf = rtf::writeRtf(
      DocumentMapper::read(*document(), defaultFormat_, cursor.selectionStart(), cursor.selectionEnd()));
  data->setData(rtfMimeType(), QByteArray(rtf.data(), static_cast<qsizetype>(rtf.size())));
  return data;
}
