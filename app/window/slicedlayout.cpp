#include "slicedlayout.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace app {

SlicedLayout::SlicedLayout(QTextDocument* document, QWidget* viewport)
    : QObject(document), document_(document), timer_(new QTimer(this)) {
  timer_->setInterval(0);
  connect(timer_, &QTimer::timeout, this, &SlicedLayout::step);
  document_->documentLayout()->installEventFilter(this);
  viewport->installEventFilter(this);
  timer_->start();
}

bool SlicedLayout::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize) {
    // The width may change, and the layout then starts over from the top.
    next_ = 0;
    timer_->start();
    return false;
  }
  // While slicing, the layout's own timers wait: its next step would lay out whatever its
  // doubling step size says. Once done, the layout's pending size report goes through.
  return event->type() == QEvent::Timer && watched == document_->documentLayout() && timer_->isActive();
}

void SlicedLayout::step() {
  const int end = std::max(0, document_->characterCount() - 1);
  next_ = std::min(next_ + kSliceCharacters, end);
  // Asking where a block stands lays the document out down to it, from where the layout is.
  document_->documentLayout()->blockBoundingRect(document_->findBlock(next_));
  if (next_ >= end) timer_->stop();
}

}  // namespace app
