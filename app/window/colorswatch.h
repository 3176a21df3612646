#pragma once

#include "windowsettings.h"

#include <QImage>

namespace tk {
class ImageList;
}

namespace app {

/// A swatch of w x h: a white outer ring, a black inner ring, the colour inside.
QImage drawSwatch(int w, int h, const Rgb& color);

/// Appends three identical swatches per row of the colour table, row by row.
void fillSwatches(tk::ImageList& images, const WindowSettings& window);

}  // namespace app
