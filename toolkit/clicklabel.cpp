#include "clicklabel.h"

#include <QApplication>
#include <QMouseEvent>

namespace tk {

void ClickLabel::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    pressedAt_ = event->position().toPoint();
    emit pressed();
    event->accept();
    return;
  }
  QLabel::mousePressEvent(event);
}

// The window manager's move takes the mouse; started at the press, it would swallow the second
// click of a double-click.
void ClickLabel::mouseMoveEvent(QMouseEvent* event) {
  if (pressedAt_ && (event->buttons() & Qt::LeftButton) &&
      (event->position().toPoint() - *pressedAt_).manhattanLength() >= QApplication::startDragDistance()) {
    pressedAt_.reset();
    emit dragged();
    event->accept();
    return;
  }
  QLabel::mouseMoveEvent(event);
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) pressedAt_.reset();
  QLabel::mouseReleaseEvent(event);
}

void ClickLabel::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    pressedAt_.reset();
    emit doubleClicked();
    event->accept();
    return;
  }
  QLabel::mouseDoubleClickEvent(event);
}

}  // namespace tk
