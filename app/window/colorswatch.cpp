/*
 * Paints the colour table into an image list; row r starts 3r images after the first added.
 */
#include "colorswatch.h"

#include "imagelist.h"
#include "qtcolor.h"

#include <QPainter>

namespace app {

QImage drawSwatch(int w, int h, const Rgb& color) {
  QImage image(w, h, QImage::Format_RGB32);
  QPainter painter(&image);
  QRect rect(0, 0, w, h);
  // A new QImage is uninitialised, so the first fill covers it whole.
  painter.fillRect(rect, QColor(255, 255, 255));
  // Of 16 x 16, black gets 14 x 14, then the colour 12 x 12.
  rect.adjust(1, 1, -1, -1);
  painter.fillRect(rect, QColor(0, 0, 0));
  rect.adjust(1, 1, -1, -1);
  painter.fillRect(rect, toQColor(color));
  return image;
}

void fillSwatches(tk::ImageList& images, const WindowSettings& window) {
  const QSize size = images.imageSize();
  for (const ColorRow& row : window.colorRows)
    for (int copy = 0; copy < 3; ++copy) images.add(drawSwatch(size.width(), size.height(), row.color));
}

}  // namespace app
