#pragma once

#include <QLabel>
#include <QPoint>

#include <optional>

namespace tk {

/// A label that reports the press of the left mouse button, as a static control does, and a
/// drag or a double-click that starts there, as a title bar does.
class ClickLabel : public QLabel {
  Q_OBJECT
public:
  using QLabel::QLabel;

signals:
  void pressed();
  /// The mouse moved past the drag distance with the left button held since its press.
  void dragged();
  void doubleClicked();

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
  std::optional<QPoint> pressedAt_;
};

}  // namespace tk
