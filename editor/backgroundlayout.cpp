#include "backgroundlayout.h"

#include "lineindex.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>

BackgroundLayout::BackgroundLayout(QTextDocument* document, LineIndex* lines)
    : QObject(document), document_(document), lines_(lines), timer_(new QTimer(this)) {
  timer_->setInterval(0);
  connect(timer_, &QTimer::timeout, this, &BackgroundLayout::step);
}

void BackgroundLayout::reach(int position) {
  goal_ = position;
  if (timer_->isActive()) return;
  next_ = -1;
  timer_->start();
}

void BackgroundLayout::step() {
  const int goal = std::clamp(goal_, 0, std::max(0, document_->characterCount() - 1));
  if (lines_->laidOutLineOf(goal)) {
    timer_->stop();
    emit reached();
    return;
  }
  // Laid out down there and still not known: nothing more to wait for.
  if (next_ >= goal) {
    timer_->stop();
    return;
  }
  // The layout goes from the start down, and where it has already been, asking costs nothing.
  next_ = std::min(next_ + kSliceCharacters, goal);
  document_->documentLayout()->blockBoundingRect(document_->findBlock(next_));
}
