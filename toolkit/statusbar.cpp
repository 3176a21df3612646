/*
 * Lays out, paints and hit-tests a row of numbered text items. rightEdges() is the source of their
 * geometry: itemRect() builds on it, and painting, tooltips, clicks and path eliding build on
 * itemRect(), so they agree at any size of the bar. The edges are worked out afresh on each call,
 * so a new width needs only a repaint. Numbers start at 1 and indexes at 0; itemAt() returns 0 for
 * no item.
 */
#include "statusbar.h"

#include "pathelision.h"
#include "sizegrip.h"

#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <qdrawutil.h>

#include <algorithm>

namespace tk {

namespace {

constexpr int kGap = 2;        // between two items
constexpr int kTextInset = 3;  // text from the item's left border

}  // namespace

StatusBar::StatusBar(QWidget* parent) : QWidget(parent), grip_(new SizeGrip(this)) {
  // The bar keeps the system's colours whatever the window's background is.
  setPalette(QApplication::palette());
}

void StatusBar::setItems(const QVector<Item>& items) {
  items_ = items;
  optional_.clear();
  // Runs parallel to items_, and rightEdges() indexes both alike, so they are rebuilt together.
  for (const Item& item : items_) optional_.append(item.width == 0);
  leastFirst_ = 70;
  // A first text 100 pixels wide gives 106; one of 50 gives 56, which is raised to 70.
  if (!items_.isEmpty()) leastFirst_ = std::max(70, fontMetrics().horizontalAdvance(items_.first().text) + 6);
  update();
}

QString StatusBar::itemText(int number) const {
  return number >= 1 && number <= count() ? items_[number - 1].text : QString();
}

void StatusBar::setItemText(int number, const QString& text) {
  if (number < 1 || number > count()) return;
  items_[number - 1].text = text;
  // Repainting one item is enough: a new text moves no edge, as leastFirst_ changes only in
  // setItems().
  update(itemRect(number));
}

void StatusBar::setItemWidth(int number, int width) {
  if (number < 2 || number > count() || items_[number - 1].width == width) return;
  items_[number - 1].width = std::max(0, width);
  update();
}

int StatusBar::preferredHeight() const { return std::max(20, fontMetrics().height() + 8); }

// A bar 400 wide and 20 high with later items of 60 and 40 gives the first item 400 - 20 - 100 =
// 280, so the edges are 280, 340 and 380, where the grip begins. When the room left is under the
// first item's least width, that width wins and the later items move right, under the grip or past
// the bar's end.
QVector<int> StatusBar::rightEdges() const {
  QVector<int> rights;
  if (items_.isEmpty()) return rights;
  // The grip keeps a square as high as the bar at the right end.
  int fixed = 0;
  int shown = 0;  // the widths of the items that had none at first
  for (int i = 1; i < count(); ++i) {
    fixed += items_[i].width;
    // With leastFirst_ at 120, such an item shown at 30 lowers the first item's least width to 90.
    if (optional_[i]) shown += items_[i].width;
  }
  // An item shown later takes its room from the first item's least width, so that it fits
  // wherever the bar fitted before.
  int right = std::max(width() - height() - fixed, std::max(70, leastFirst_ - shown));
  rights.append(right);
  for (int i = 1; i < count(); ++i) {
    right += items_[i].width;
    rights.append(right);
  }
  return rights;
}

void StatusBar::placeGrip() { grip_->setGeometry(width() - height(), 0, height(), height()); }

QRect StatusBar::itemRect(int number) const {
  const QVector<int> rights = rightEdges();
  if (number < 1 || number > rights.size()) return {};
  // The gap comes out of the item's own width: 60 leaves 58 to draw in. A width of 0 would give
  // -2, so painting and hit-testing skip such items themselves.
  const int left = number == 1 ? 0 : rights[number - 2] + kGap;
  return QRect(left, kGap, rights[number - 1] - left, height() - kGap);
}

int StatusBar::itemAt(QPoint pos) const {
  for (int n = 1; n <= count(); ++n)
    if ((n == 1 || items_[n - 1].width > 0) && itemRect(n).contains(pos)) return n;
  return 0;
}

void StatusBar::resizeEvent(QResizeEvent*) { placeGrip(); }

bool StatusBar::event(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QWidget::event(event);
  showTip(*static_cast<QHelpEvent*>(event));
  return true;
}

void StatusBar::showTip(const QHelpEvent& help) {
  const int item = itemAt(help.pos());
  if (item == 0 || !items_[item - 1].tip || items_[item - 1].text.isEmpty()) {
    // Takes away a tip still showing from another item.
    QToolTip::hideText();
    return;
  }
  // Given the item's rectangle, Qt hides the tip once the cursor leaves it.
  QToolTip::showText(help.globalPos(), items_[item - 1].text, this, itemRect(item));
}

QRect StatusBar::textRect(int number) const {
  const QRect box = itemRect(number);
  int textLeft = box.left() + kTextInset;
  // A picture takes a square as high as the bar, less its border.
  if (!items_[number - 1].picture.isNull()) textLeft += height() - 4 + kTextInset;
  return QRect(textLeft, box.top(), box.right() - textLeft, box.height());
}

QString StatusBar::shownText(int number) const {
  if (number < 1 || number > count()) return {};
  const Item& item = items_[number - 1];
  // Text that is not a path comes back whole, and drawText() clips it to the item.
  return item.path ? elidedPath(item.text, fontMetrics(), textRect(number).width()) : item.text;
}

void StatusBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  painter.setFont(font());
  for (int n = 1; n <= count(); ++n) {
    const Item& item = items_[n - 1];
    if (n > 1 && item.width == 0) continue;
    const QRect box = itemRect(n);
    if (!item.flat) qDrawShadeRect(&painter, box, palette(), true, 1);
    if (!item.picture.isNull()) {
      // side is 4 less than the height, so the top works out at 4 / 2 + 1 = 3, just inside the gap
      // of 2 and the one-pixel border.
      const int side = height() - 4;
      const QRect square(box.left() + kTextInset, (height() - side) / 2 + 1, side, side);
      painter.drawPixmap(square, item.picture);
    }
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(textRect(n), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, shownText(n));
  }
}

void StatusBar::mousePressEvent(QMouseEvent* event) {
  // Another button, or a press outside the items, stores 0, so that the release emits nothing.
  pressedItem_ = event->button() == Qt::LeftButton ? itemAt(event->position().toPoint()) : 0;
  QWidget::mousePressEvent(event);
}

void StatusBar::mouseReleaseEvent(QMouseEvent* event) {
  const int item = event->button() == Qt::LeftButton ? itemAt(event->position().toPoint()) : 0;
  // Press and release must fall on the same item, so dragging off it cancels the click.
  if (item != 0 && item == pressedItem_) emit itemClicked(item);
  pressedItem_ = 0;
  QWidget::mouseReleaseEvent(event);
}

}  // namespace tk
