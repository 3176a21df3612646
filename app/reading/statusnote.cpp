#include "statusnote.h"

#include "statusbar.h"

#include <QTextDocument>

namespace app {

StatusNote::StatusNote(tk::StatusBar& bar, std::function<QString()> restored)
    : QObject(&bar), bar_(bar), restored_(std::move(restored)) {
  timer_.setSingleShot(true);
  timer_.setInterval(kShownMs);
  connect(&timer_, &QTimer::timeout, this, &StatusNote::restore);
}

StatusNote& StatusNote::of(tk::StatusBar& bar, std::function<QString()> restored) {
  if (auto* note = bar.findChild<StatusNote*>(QString(), Qt::FindDirectChildrenOnly)) return *note;
  return *new StatusNote(bar, std::move(restored));
}

void StatusNote::show(const QString& text, QTextDocument* document) {
  disconnect(watch_);
  disconnect(lengthWatch_);
  bar_.setItemText(1, text);
  shown_ = true;
  timer_.start();
  if (!document) return;
  // The note told of the text as it was; once the user changes it the path is more use. The
  // highlighting of addresses marks text as changed without changing it, so only an edit or
  // a change of length counts.
  watch_ = connect(document, &QTextDocument::undoCommandAdded, this, &StatusNote::restore);
  lengthWatch_ = connect(document, &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
    if (removed != added) restore();
  });
}

void StatusNote::restore() {
  disconnect(watch_);
  disconnect(lengthWatch_);
  if (!shown_) return;
  shown_ = false;
  timer_.stop();
  bar_.setItemText(1, restored_());
}

}  // namespace app
