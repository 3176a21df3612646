#include "lazyrelayout.h"

#include <QTextDocument>

#include <algorithm>

// Without a page size the layout lays out nothing, not even for a cursor that asks where it
// stands; giving the size back makes it see the whole document anew, which it lays out a
// screenful first and the rest in steps while the user works.
LazyRelayout::LazyRelayout(QTextDocument& document, bool active, int largeChange)
    : document_(document), page_(document.pageSize()) {
  if (page_.isNull()) return;
  if (active) {
    hold();
    return;
  }
  // The document reports a change before its layout sees it.
  if (largeChange > 0)
    watch_ = QObject::connect(&document_, &QTextDocument::contentsChange,
                              [this, largeChange](int, int removed, int added) {
                                if (!active_ && std::max(removed, added) > largeChange) hold();
                              });
}

LazyRelayout::~LazyRelayout() {
  QObject::disconnect(watch_);
  if (active_) document_.setPageSize(page_);
}

void LazyRelayout::hold() {
  active_ = true;
  document_.setPageSize(QSizeF(0, 0));
}
