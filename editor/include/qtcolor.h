#pragma once

#include "color.h"

#include <QColor>

/// Qt's colour for a shared colour triple, each component held to 0..255 first.
inline QColor toQColor(Rgb color) {
  const Rgb c = clampedColor(color);
  return QColor(c.red, c.green, c.blue);
}

/// The shared colour triple of a Qt colour.
inline Rgb toRgb(const QColor& color) { return Rgb{color.red(), color.green(), color.blue()}; }
