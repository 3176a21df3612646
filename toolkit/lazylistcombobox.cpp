#include "lazylistcombobox.h"

#include <QEvent>

namespace tk {

void LazyListComboBox::showPopup() {
  if (!opened_) {
    opened_ = true;
    if (fontPending_) {
      fontPending_ = false;
      QEvent change(QEvent::FontChange);
      QComboBox::changeEvent(&change);
    }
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

}  // namespace tk
