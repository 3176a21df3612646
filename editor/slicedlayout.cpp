#include "slicedlayout.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>

#include <algorithm>

SlicedLayout::SlicedLayout(QTextDocument* document)
    : QObject(document), document_(document), layout_(document->documentLayout()), timer_(new QTimer(this)) {
  timer_->setInterval(0);
  connect(timer_, &QTimer::timeout, this, &SlicedLayout::step);
  layout_->installEventFilter(this);
}

void SlicedLayout::start() {
  if (timer_->isActive() || laidOutToEnd()) return;
  next_ = 0;
  timer_->start();
}

bool SlicedLayout::running() const { return timer_->isActive(); }

bool SlicedLayout::laidOut(const QTextBlock& block) {
  const QTextLayout* lines = block.layout();
  return lines && lines->lineCount() > 0;
}

bool SlicedLayout::laidOutToEnd() const { return laidOut(document_->lastBlock()); }

// The layout's timers are its next step, or the report of its new size. The first is taken
// over; the second waits until the slices are done, when it reports the final size.
bool SlicedLayout::eventFilter(QObject* watched, QEvent* event) {
  if (watched != layout_ || event->type() != QEvent::Timer) return false;
  if (laidOutToEnd()) {
    timer_->stop();
    return false;
  }
  start();
  return true;
}

int SlicedLayout::reach(int upTo) const {
  if (laidOut(document_->findBlock(upTo))) return upTo;
  // The blocks laid out are those above the first that is not: found by halving.
  int low = 0;
  int high = upTo;
  while (low < high) {
    const QTextBlock block = document_->findBlock(low + (high - low) / 2);
    if (laidOut(block))
      low = block.position() + block.length();
    else
      high = block.position();
  }
  return low;
}

void SlicedLayout::step() {
  const int end = std::max(0, document_->characterCount() - 1);
  // A change since the last slice may have sent the layout back above it: the next slice goes
  // on from where the layout is, not from where the slices were, which would lay out all
  // between in one go.
  next_ = std::min(reach(std::min(next_, end)) + kSliceCharacters, end);
  // Asking where a block stands lays the document out down to it, from where the layout is.
  layout_->blockBoundingRect(document_->findBlock(next_));
  if (next_ >= end) timer_->stop();
  emit advanced();
}
