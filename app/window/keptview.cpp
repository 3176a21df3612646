#include "keptview.h"

#include "richedit.h"

#include <QScrollBar>
#include <QTextCursor>

#include <algorithm>

namespace app {

namespace {

int lineTop(RichEdit& edit, int position) {
  QTextCursor cursor(edit.document());
  cursor.setPosition(position);
  return edit.cursorRect(cursor).top();
}

}  // namespace

KeptView::KeptView(RichEdit* edit) : edit_(edit) {
  if (!edit_) return;
  edit_->holdView(true);
  top_ = edit_->cursorForPosition(QPoint(0, 0)).position();
  offset_ = lineTop(*edit_, top_);
}

KeptView::~KeptView() {
  if (!edit_) return;
  edit_->holdView(false);
  top_ = std::min(top_, edit_->textLength());
  // Asking where the line is lays the text out down to it, and no further.
  const int shift = lineTop(*edit_, top_) - offset_;
  QScrollBar* bar = edit_->verticalScrollBar();
  if (shift != 0) bar->setValue(bar->value() + shift);
}

}  // namespace app
