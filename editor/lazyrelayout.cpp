#include "lazyrelayout.h"

#include <QTextDocument>

// Without a page size the layout lays out nothing, not even for a cursor that asks where it
// stands; giving the size back makes it see the whole document anew, which it lays out a
// screenful first and the rest in steps while the user works.
LazyRelayout::LazyRelayout(QTextDocument& document, bool active)
    : document_(document), page_(document.pageSize()), active_(active && !page_.isNull()) {
  if (active_) document_.setPageSize(QSizeF(0, 0));
}

LazyRelayout::~LazyRelayout() {
  if (active_) document_.setPageSize(page_);
}
