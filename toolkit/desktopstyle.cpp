#include "desktopstyle.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOption>

namespace tk {

namespace {

constexpr int kTipRadius = 6;
constexpr int kTipFrame = 3;
const QColor kTipOutline(0x76, 0x76, 0x76);

QPainterPath tipOutline(const QRect& rect) {
  QPainterPath path;
  path.addRoundedRect(QRectF(rect).adjusted(0, 0, -1, -1), kTipRadius, kTipRadius);
  return path;
}

}  // namespace

DesktopStyle::DesktopStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

void DesktopStyle::install() {
  if (!qobject_cast<DesktopStyle*>(QApplication::style())) QApplication::setStyle(new DesktopStyle);
}

void DesktopStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const {
  if (element != PE_PanelTipLabel) {
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    return;
  }
  // Drawn without smoothing, so that the outline is one clean grey pixel wide.
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, false);
  painter->setPen(kTipOutline);
  painter->setBrush(option->palette.brush(QPalette::ToolTipBase));
  painter->drawPath(tipOutline(option->rect));
  painter->restore();
}

int DesktopStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
  if (metric == PM_ToolTipLabelFrameWidth) return kTipFrame;
  return QProxyStyle::pixelMetric(metric, option, widget);
}

int DesktopStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                            QStyleHintReturn* returnData) const {
  switch (hint) {
    case SH_ComboBox_Popup:
      // A list of fixed height with a scroll bar, not a menu as tall as all entries.
      return 0;
    case SH_ToolTip_Mask:
      // The balloon's rounded corners: the tip shows nothing outside its outline.
      if (auto* mask = qstyleoption_cast<QStyleHintReturnMask*>(returnData); mask && option) {
        mask->region = QRegion(tipOutline(option->rect).toFillPolygon().toPolygon());
        return 1;
      }
      return 0;
    default:
      return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
}

}  // namespace tk
