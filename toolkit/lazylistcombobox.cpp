/*
 * Holds back font and icon-size changes from QComboBox until the list is first opened. showPopup()
 * then applies the waiting ones before the popup shows, and later changes go straight through.
 */
#include "lazylistcombobox.h"

#include <QEvent>
#include <QStyleOptionComboBox>

#include <utility>

namespace tk {

void LazyListComboBox::setIconSizeLater(const QSize& size) {
  if (opened_) {
    setIconSize(size);
    return;
  }
  iconSizePending_ = size;
  update();
}

void LazyListComboBox::showPopup() {
  if (!opened_) {
    opened_ = true;
    if (fontPending_) {
      fontPending_ = false;
      // The widget has its new font by now; this replayed event only lets QComboBox catch up with
      // it.
      QEvent change(QEvent::FontChange);
      QComboBox::changeEvent(&change);
    }
    if (iconSizePending_.isValid()) setIconSize(std::exchange(iconSizePending_, QSize()));
  }
  QComboBox::showPopup();
}

void LazyListComboBox::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange && !opened_) {
    // The box itself is drawn in its new font all the same.
    fontPending_ = true;
    QWidget::changeEvent(event);
    return;
  }
  QComboBox::changeEvent(event);
}

void LazyListComboBox::initStyleOption(QStyleOptionComboBox* option) const {
  QComboBox::initStyleOption(option);
  if (iconSizePending_.isValid()) option->iconSize = iconSizePending_;
}

}  // namespace tk
