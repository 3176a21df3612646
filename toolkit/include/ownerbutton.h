#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QPixmap>

#include <optional>

class QAction;

namespace tk {

/// A push button the program draws itself: a classic 3-D look or the style's themed look.
class OwnerButton : public QAbstractButton {
  Q_OBJECT
public:
  enum class Look { Classic, Themed };

  explicit OwnerButton(Look look, QWidget* parent = nullptr);

  /// The picture, centred at its own size; its top-left pixel's colour is see-through.
  void setPicture(const QPixmap& picture);
  /// No face colour means the system's button face.
  void setFaceColor(std::optional<QColor> color);
  void setCaptionColor(std::optional<QColor> color);
  /// The button stands for the action: a click triggers it, and a checkable action's state
  /// is the button's, shown as a bold caption.
  void setAction(QAction* action);
  QAction* action() const { return action_; }

  Look look() const { return look_; }
  bool isHovered() const { return hovered_; }
  std::optional<QColor> faceColor() const { return face_; }
  std::optional<QColor> captionColor() const { return caption_; }
  const QPixmap& picture() const { return picture_; }

  /// The face colour while pressed: each component at 97 %.
  static QColor pressedFace(const QColor& face);

  QSize sizeHint() const override { return {30, 30}; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  /// The action decides the state, not the click.
  void nextCheckState() override {}

private:
  void paintClassicFrame(QPainter& painter, bool pressed) const;
  void paintThemedFrame(QPainter& painter, bool pressed) const;
  void paintContent(QPainter& painter, QPoint shift) const;

  Look look_;
  bool hovered_ = false;
  QPixmap picture_;
  std::optional<QColor> face_;
  std::optional<QColor> caption_;
  QAction* action_ = nullptr;
};

}  // namespace tk
