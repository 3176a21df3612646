#pragma once

#include <QProxyStyle>

namespace tk {

/// The look of the desktop controls the toolkit stands for, given by the style instead of a
/// style sheet, which would restyle every widget of the application: tips are white balloons
/// with a grey outline, and drop-down lists open as lists rather than menus.
class DesktopStyle : public QProxyStyle {
  Q_OBJECT

public:
  /// The application's style as it is now, with the desktop's tips and lists.
  DesktopStyle();

  /// Gives the application this style unless it has it already; widgets made afterwards start
  /// with it, so that nothing is polished twice.
  static void install();

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
  int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                  const QWidget* widget = nullptr) const override;
  int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                QStyleHintReturn* returnData = nullptr) const override;
};

}  // namespace tk
