#include "layoutgoal.h"

#include "lineindex.h"
#include "slicedlayout.h"

#include <QTimer>

LayoutGoal::LayoutGoal(SlicedLayout* slices, LineIndex* lines)
    : QObject(slices), slices_(slices), lines_(lines), soon_(new QTimer(this)) {
  soon_->setSingleShot(true);
  soon_->setInterval(0);
  connect(soon_, &QTimer::timeout, this, &LayoutGoal::check);
  connect(slices_, &SlicedLayout::advanced, this, &LayoutGoal::check);
}

void LayoutGoal::reach(int position) {
  goal_ = position;
  waiting_ = true;
  slices_->start();
  // Known already, the line is said at the next turn, as it would be after a slice.
  soon_->start();
}

void LayoutGoal::check() {
  if (!waiting_) return;
  if (lines_->laidOutLineOf(goal_)) {
    waiting_ = false;
    emit reached();
  } else if (!slices_->running()) {
    // Laid out as far as it goes and still not known: nothing more to wait for.
    waiting_ = false;
  }
}
