#pragma once

#include <QLabel>

namespace tk {

/// A label that reports the press of the left mouse button, as a static control does.
class ClickLabel : public QLabel {
  Q_OBJECT
public:
  using QLabel::QLabel;

signals:
  void pressed();

protected:
  void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace tk
