/*
 * Paints a button by hand, as a classic three-dimensional box or through the current style's
 * panel, and puts a centred picture and caption over it. The picture and colour setters store
 * their value and ask for a repaint; paintEvent() combines those values with the down, hover,
 * focus and enabled states. It draws the frame first, then the content, then the outlines, so that
 * each step lies on top of the one before.
 */
#include "ownerbutton.h"

#include <QAction>
#include <QBitmap>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <qdrawutil.h>

namespace tk {

namespace {

// The classic three-dimensional colours: highlight, light, shadow, dark shadow, face.
const QColor kHighlight(255, 255, 255);
const QColor kLight(227, 227, 227);
const QColor kShadow(160, 160, 160);
const QColor kDarkShadow(105, 105, 105);
const QColor kSystemFace(240, 240, 240);
const QColor kGrayText(128, 128, 128);

QPalette classicPalette() {
  QPalette palette;
  palette.setColor(QPalette::Light, kHighlight);
  palette.setColor(QPalette::Midlight, kLight);
  palette.setColor(QPalette::Dark, kShadow);
  palette.setColor(QPalette::Shadow, kDarkShadow);
  palette.setColor(QPalette::Button, kSystemFace);
  return palette;
}

// Disabled pictures and captions look carved: a white copy one pixel down-right under a grey one.
QPixmap embossed(const QPixmap& source) {
  // A picture without a mask gets its shape guessed from its background; without a shape the two
  // flat copies would be plain rectangles.
  const QBitmap shape = source.mask().isNull() ? QBitmap(source.createHeuristicMask()) : source.mask();
  // One pixel larger each way, so that the white copy drawn at (1, 1) is not cut off.
  QPixmap result(source.size() + QSize(1, 1));
  result.fill(Qt::transparent);
  QPainter painter(&result);
  QPixmap white(source.size()), grey(source.size());
  white.fill(kHighlight);
  white.setMask(shape);
  grey.fill(kGrayText);
  grey.setMask(shape);
  painter.drawPixmap(1, 1, white);
  painter.drawPixmap(0, 0, grey);
  return result;
}

}  // namespace

OwnerButton::OwnerButton(Look look, QWidget* parent) : QAbstractButton(parent), look_(look) {
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_Hover);
}

void OwnerButton::setPicture(const QPixmap& picture) {
  picture_ = picture;
  if (!picture_.isNull()) {
    // The top-left pixel's colour turns transparent wherever it occurs in the picture, not only
    // round its border.
    const QColor corner = picture_.toImage().pixelColor(0, 0);
    picture_.setMask(picture_.createMaskFromColor(corner, Qt::MaskInColor));
  }
  update();
}

void OwnerButton::setFaceColor(std::optional<QColor> color) {
  face_ = color;
  update();
}

void OwnerButton::setCaptionColor(std::optional<QColor> color) {
  caption_ = color;
  update();
}

void OwnerButton::setAction(QAction* action) {
  action_ = action;
  // The action must not be null. A click toggles a checkable button before clicked is emitted; the
  // triggered action then toggles to the same state, and the setChecked() that answers it changes
  // nothing, so the two connections do not loop.
  setCheckable(action->isCheckable());
  setChecked(action->isChecked());
  connect(this, &QAbstractButton::clicked, action, &QAction::trigger);
  connect(action, &QAction::toggled, this, &QAbstractButton::setChecked);
}

QColor OwnerButton::pressedFace(const QColor& face) {
  // Integer division rounds down: a channel of 240 gives 240 * 97 / 100 = 232.
  return QColor(face.red() * 97 / 100, face.green() * 97 / 100, face.blue() * 97 / 100);
}

void OwnerButton::enterEvent(QEnterEvent* event) {
  hovered_ = true;
  update();
  QAbstractButton::enterEvent(event);
}

void OwnerButton::leaveEvent(QEvent* event) {
  hovered_ = false;
  update();
  QAbstractButton::leaveEvent(event);
}

void OwnerButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const bool pressed = isDown();
  if (look_ == Look::Themed)
    paintThemedFrame(painter, pressed);
  else
    paintClassicFrame(painter, pressed);
  const bool shifts = look_ == Look::Classic && pressed;
  paintContent(painter, shifts ? QPoint(1, 1) : QPoint(0, 0));
  if (look_ == Look::Classic && (hasFocus() || pressed)) {
    QPen dotted(Qt::black, 1, Qt::DotLine);
    painter.setPen(dotted);
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen paints one pixel beyond the rectangle's width and height, so -4 at the right
    // leaves the same margin of 3 as at the left.
    painter.drawRect(rect().adjusted(3, 3, -4, -4));
  }
  if (hovered_ && isEnabled() && look_ == Look::Classic) {
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

void OwnerButton::paintClassicFrame(QPainter& painter, bool pressed) const {
  const QBrush systemFace(kSystemFace);
  qDrawWinButton(&painter, rect(), classicPalette(), pressed, &systemFace);
  // A disabled button keeps the system face and ignores the colour set for it.
  if (!isEnabled()) return;
  const QColor face = face_.value_or(kSystemFace);
  // A QRect made from two corners includes both, so the frame keeps 2 pixels at the left and top
  // and 3 at the right and bottom.
  painter.fillRect(QRect(QPoint(2, 2), QPoint(width() - 4, height() - 4)),
                   pressed ? pressedFace(face) : face);
}

void OwnerButton::paintThemedFrame(QPainter& painter, bool pressed) const {
  QStyleOptionButton option;
  option.initFrom(this);
  option.state |= pressed ? QStyle::State_Sunken : QStyle::State_Raised;
  if (hovered_) option.state |= QStyle::State_MouseOver;
  style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &option, &painter, this);
}

void OwnerButton::paintContent(QPainter& painter, QPoint shift) const {
  if (!picture_.isNull()) {
    const QPixmap shown = isEnabled() ? picture_ : embossed(picture_);
    // Centred by the plain picture's size, not the embossed one's, so that disabling the button
    // does not move the picture.
    const QPoint at((width() - picture_.width()) / 2, (height() - picture_.height()) / 2);
    painter.drawPixmap(at + shift, shown);
  }
  if (text().isEmpty()) return;
  QFont caption = font();
  if (isCheckable()) caption.setBold(isChecked());
  painter.setFont(caption);
  const QRect box = rect().translated(shift);
  if (!isEnabled()) {
    // The white copy goes first, for the grey text has to cover it.
    painter.setPen(kHighlight);
    painter.drawText(box.translated(1, 1), Qt::AlignCenter, text());
    painter.setPen(kGrayText);
  } else {
    painter.setPen(caption_.value_or(QColor(Qt::black)));
  }
  painter.drawText(box, Qt::AlignCenter, text());
}

}  // namespace tk
