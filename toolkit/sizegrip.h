#pragma once

#include <QPoint>
#include <QSize>
#include <QWidget>

namespace tk {

/// The bottom-right grip of a window: hands a press to the window manager's resize, or resizes
/// the window itself where the platform has none; not drawn while the window's size is fixed.
class SizeGrip : public QWidget {
  Q_OBJECT
public:
  explicit SizeGrip(QWidget* parent);

  /// Whether the window can change size at all.
  bool canResize() const;
  /// Whether the present drag resizes the window here rather than through the window manager.
  bool resizingHere() const { return dragging_; }

  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  bool dragging_ = false;
  QPoint pressedAt_;
  QSize startSize_;
};

}  // namespace tk
