/*
 * Turns a left press on a window's edge or corner into a resize run by the window system. The
 * edges given at construction choose both the cursor and the sides that move.
 */
#include "sizeedge.h"

#include <QMouseEvent>
#include <QWindow>

namespace tk {

namespace {

Qt::CursorShape cursorFor(Qt::Edges edges) {
  const bool horizontal = edges & (Qt::LeftEdge | Qt::RightEdge);
  const bool vertical = edges & (Qt::TopEdge | Qt::BottomEdge);
  if (horizontal && vertical) {
    // Top-left and bottom-right share the falling diagonal; the other two corners get the rising
    // one.
    const bool falling = edges == (Qt::TopEdge | Qt::LeftEdge) || edges == (Qt::BottomEdge | Qt::RightEdge);
    return falling ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
  }
  return horizontal ? Qt::SizeHorCursor : Qt::SizeVerCursor;
}

}  // namespace

SizeEdge::SizeEdge(Qt::Edges edges, QWidget* parent) : QWidget(parent), edges_(edges) {
  setCursor(cursorFor(edges));
  setAttribute(Qt::WA_NoSystemBackground);
}

void SizeEdge::mousePressEvent(QMouseEvent* event) {
  // A window that fills the screen keeps its size until it is restored.
  const bool filling = window()->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
  // windowHandle() is null until the native window exists, and such a press goes to QWidget.
  if (event->button() == Qt::LeftButton && !filling && window()->windowHandle()) {
    window()->windowHandle()->startSystemResize(edges_);
    event->accept();
    return;
  }
  QWidget::mousePressEvent(event);
}

}  // namespace tk
