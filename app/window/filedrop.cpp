/*
 * Lets watched widgets take dropped files: a drag or drop with a local file among its URLs is
 * accepted and consumed here, and a drop also passes the first such path to the callback.
 */
#include "filedrop.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace {

QString firstLocalFile(const QMimeData* data) {
  if (!data || !data->hasUrls()) return {};
  for (const QUrl& url : data->urls())
    if (url.isLocalFile()) return url.toLocalFile();
  return {};
}

}  // namespace

FileDrop::FileDrop(Opener open, QObject* parent) : QObject(parent), open_(std::move(open)) {}

void FileDrop::watch(QWidget* widget) {
  widget->setAcceptDrops(true);
  widget->installEventFilter(this);
}

bool FileDrop::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      // One cast serves both cases, because QDragEnterEvent derives from QDragMoveEvent.
      auto* drag = static_cast<QDragMoveEvent*>(event);
      // Without a local file the event goes on to the base class, which returns false, so the
      // widget still gets it.
      if (firstLocalFile(drag->mimeData()).isEmpty()) break;
      drag->acceptProposedAction();
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      const QString file = firstLocalFile(drop->mimeData());
      if (file.isEmpty()) break;
      drop->acceptProposedAction();
      if (open_) open_(file.toStdString());
      return true;
    }
    default: break;
  }
  return QObject::eventFilter(watched, event);
}
