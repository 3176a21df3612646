/*
 * Draws a resize grip and starts a resize on a left press, offering it first to the window system.
 * If that declines, the press position and window size are stored, and the move handler sizes the
 * window until the left button is released. canResize gates both painting and pressing.
 */
#include "sizegrip.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSizeGrip>
#include <QWindow>

namespace tk {

SizeGrip::SizeGrip(QWidget* parent) : QWidget(parent) {
  setCursor(Qt::SizeFDiagCursor);
  setAttribute(Qt::WA_NoSystemBackground);
}

bool SizeGrip::canResize() const {
  const QWidget* w = window();
  // A difference in either width or height is enough to count as resizable.
  return w->minimumSize() != w->maximumSize() && !(w->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen));
}

QSize SizeGrip::sizeHint() const {
  QStyleOptionSizeGrip option;
  option.initFrom(this);
  return style()->sizeFromContents(QStyle::CT_SizeGrip, &option, QSize(13, 13), this);
}

void SizeGrip::paintEvent(QPaintEvent*) {
  if (!canResize()) return;
  QPainter painter(this);
  QStyleOptionSizeGrip option;
  option.initFrom(this);
  option.corner = Qt::BottomRightCorner;
  style()->drawControl(QStyle::CE_SizeGrip, &option, &painter, this);
}

void SizeGrip::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !canResize()) {
    QWidget::mousePressEvent(event);
    return;
  }
  event->accept();
  // The window manager's own resize follows the mouse as its borders do (_NET_WM_MOVERESIZE on X11).
  QWindow* handle = window()->windowHandle();
  if (handle && handle->startSystemResize(Qt::BottomEdge | Qt::RightEdge)) return;
  dragging_ = true;
  // Global coordinates are needed because the grip itself moves as the window grows.
  pressedAt_ = event->globalPosition().toPoint();
  startSize_ = window()->size();
}

void SizeGrip::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) {
    QWidget::mouseMoveEvent(event);
    return;
  }
  // Measured from the press, not from the last move, so rounding or size limits build up no error:
  // 400x300 moved by (10, -5) gives 410x295.
  const QPoint moved = event->globalPosition().toPoint() - pressedAt_;
  // The window keeps to its own size limits.
  window()->resize(startSize_ + QSize(moved.x(), moved.y()));
  event->accept();
}

void SizeGrip::mouseReleaseEvent(QMouseEvent* event) {
  if (dragging_ && event->button() == Qt::LeftButton) {
    dragging_ = false;
    event->accept();
    return;
  }
  QWidget::mouseReleaseEvent(event);
}

}  // namespace tk
