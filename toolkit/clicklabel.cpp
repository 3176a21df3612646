/*
 * Makes a label emit pressed() on a left press; other buttons keep QLabel's handling.
 */
#include "clicklabel.h"

#include <QMouseEvent>

namespace tk {

void ClickLabel::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    emit pressed();
    event->accept();
    return;
  }
  QLabel::mousePressEvent(event);
}

}  // namespace tk
