/*
 * Lays out a frameless window's status bar and sizing border, and sends context menu requests from
 * all its controls to one menu. Each resize places the bar, then the edges, and then tells
 * listeners. Menu requests are caught by a filter on the application, matched to a direct child of
 * the window and announced before the menu pops up. Controls have to exist before endDefinition,
 * which stacks the border above them.
 */
#include "form.h"

#include "sizeedge.h"
#include "statusbar.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>

namespace tk {

namespace {

constexpr int kBorder = 4;  // width of the sizing border

}  // namespace

Form::Form(const QString& title, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowMaximizeButtonHint | Qt::WindowSystemMenuHint) {
  setWindowTitle(title);
  setAttribute(Qt::WA_AlwaysShowToolTips);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, Qt::white);
  setPalette(palette);
  setAutoFillBackground(true);
  // Context menu events go to the child under the mouse or with the focus, so the form watches the
  // whole application to see them first.
  qApp->installEventFilter(this);
}

// Only keeps the pointer; the bar gets its place at the next resize event.
void Form::setStatusBar(StatusBar* bar) { statusBar_ = bar; }

void Form::setContextMenu(QMenu* menu) { menu_ = menu; }

// raise() lifts an edge only above the children that exist now, so a control made later would
// cover the border. Each call adds eight more edges.
void Form::endDefinition() {
  const Qt::Edges all[] = {Qt::LeftEdge,
                           Qt::RightEdge,
                           Qt::TopEdge,
                           Qt::BottomEdge,
                           Qt::TopEdge | Qt::LeftEdge,
                           Qt::TopEdge | Qt::RightEdge,
                           Qt::BottomEdge | Qt::LeftEdge,
                           Qt::BottomEdge | Qt::RightEdge};
  for (Qt::Edges edges : all) {
    auto* edge = new SizeEdge(edges, this);
    edge->raise();
    edges_.append(edge);
  }
  placeEdges();
}

// Corners are squares of kBorder, and sides fill the gap between them. In a 300 by 200 window the
// left side is at (0, 4), 4 by 192, and the bottom right corner at (296, 196). Before
// endDefinition the list is empty and nothing happens.
void Form::placeEdges() {
  const int w = width(), h = height(), b = kBorder;
  for (SizeEdge* edge : edges_) {
    const Qt::Edges e = edge->edges();
    const int x = e & Qt::LeftEdge ? 0 : e & Qt::RightEdge ? w - b : b;
    const int y = e & Qt::TopEdge ? 0 : e & Qt::BottomEdge ? h - b : b;
    const int ew = e & (Qt::LeftEdge | Qt::RightEdge) ? b : w - 2 * b;
    const int eh = e & (Qt::TopEdge | Qt::BottomEdge) ? b : h - 2 * b;
    edge->setGeometry(x, y, ew, eh);
  }
}

QWidget* Form::controlAt(QPoint pos) const {
  // The sizing border lies over the controls but is none of them.
  const QObjectList& children = this->children();
  // Later children are stacked on top, so walking backwards finds the topmost first.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    auto* widget = qobject_cast<QWidget*>(*it);
    if (!widget || widget->isWindow() || qobject_cast<SizeEdge*>(widget)) continue;
    if (widget->isVisible() && widget->geometry().contains(pos)) return widget;
  }
  return nullptr;
}

void Form::centerOnScreen() {
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect whole = screen->geometry();
  const QRect frame = frameGeometry();
  // The screen's origin counts on a second monitor: an 800 by 600 window on a 1920 by 1080 screen
  // starting at x 1920 goes to (2480, 240).
  move(whole.x() + (whole.width() - frame.width()) / 2, whole.y() + (whole.height() - frame.height()) / 2);
}

void Form::resizeEvent(QResizeEvent* event) {
  if (statusBar_) {
    const int h = statusBar_->preferredHeight();
    statusBar_->setGeometry(0, height() - h, width(), h);
  }
  // The edges are placed before the signal, so that listeners find the layout finished.
  placeEdges();
  QWidget::resizeEvent(event);
  if (!(windowState() & Qt::WindowMinimized)) emit resized();
}

void Form::closeEvent(QCloseEvent* event) {
  // Releasing belongs to the program: the window stays until it is told to go.
  event->ignore();
  emit closeRequested();
}

// Sees events of all objects in the application; returning false lets them go on. The window()
// test leaves other windows alone, including dialogs that are children of this one.
bool Form::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::ContextMenu || !menu_) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget || widget->window() != this) return false;
  const auto* menuEvent = static_cast<QContextMenuEvent*>(event);
  // Without a mouse there is no pointer position to use, so the menu opens at the widget's centre.
  const QPoint global = menuEvent->reason() == QContextMenuEvent::Mouse
                            ? menuEvent->globalPos()
                            : widget->mapToGlobal(QPoint(widget->width() / 2, widget->height() / 2));
  return openContextMenu(controlAt(mapFromGlobal(global)), global);
}

// Needs menu_ set, which eventFilter has checked. Focus and position are settled before the
// signal, so handlers can read both and adapt the menu before it shows. Returning true keeps the
// control's own menu from opening.
bool Form::openContextMenu(QWidget* target, QPoint globalPos) {
  if (target && target->focusPolicy() != Qt::NoFocus) target->setFocus(Qt::MouseFocusReason);
  menuPosition_ = globalPos;
  emit contextMenuOpening(target);
  menu_->popup(globalPos);
  return true;
}

}  // namespace tk
