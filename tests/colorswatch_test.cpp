/*
 * Draws colour swatches and compares them pixel by pixel with a small model of the expected frame,
 * then checks the colour numbers and the list of images built from the window's colour table.
 */
#include "colorswatch.h"

#include "imagelist.h"

#include <gtest/gtest.h>

namespace {

// Ring 0 is white, ring 1 black, the rest the colour.
QColor expectedPixel(int x, int y, int w, int h, QColor fill) {
  // The ring is the distance to the nearest edge: (1, 5) in 28 by 18 gives min(1, 5, 26, 12) = 1,
  // hence black.
  const int ring = std::min({x, y, w - 1 - x, h - 1 - y});
  return ring == 0 ? QColor(255, 255, 255) : ring == 1 ? QColor(0, 0, 0) : fill;
}

TEST(ColorSwatchTest, FrameAndFillArePixelExact) {
  const Rgb colors[] = {{0, 0, 0}, {255, 255, 255}, {255, 128, 0}, {0, 0, 128}};
  for (const Rgb& rgb : colors) {
    const QImage image = app::drawSwatch(28, 18, rgb);
    ASSERT_EQ(image.size(), QSize(28, 18));
    const QColor fill(rgb.red, rgb.green, rgb.blue);
    for (int y = 0; y < 18; ++y)
      for (int x = 0; x < 28; ++x)
        ASSERT_EQ(image.pixelColor(x, y), expectedPixel(x, y, 28, 18, fill)) << x << "," << y;
  }
}

TEST(ColorSwatchTest, BlackSwatchIsAWhiteBorderAroundA26By16Block) {
  const QImage image = app::drawSwatch(28, 18, {0, 0, 0});
  int black = 0;
  for (int y = 0; y < 18; ++y)
    for (int x = 0; x < 28; ++x) black += image.pixelColor(x, y) == QColor(0, 0, 0);
  // With a black fill the inner frame merges into it, leaving only the white ring out.
  EXPECT_EQ(black, 26 * 16);
}

TEST(ColorSwatchTest, ColourNumbers) {
  // Red is the lowest byte: 255 + 128 * 256 = 33023.
  EXPECT_EQ(colorNumber({255, 128, 0}), 33023);
  EXPECT_EQ(colorNumber({0, 0, 128}), 8388608);
  EXPECT_EQ(colorNumber({192, 192, 192}), 12632256);
  EXPECT_EQ(colorNumber({255, 255, 255}), 16777215);
}

TEST(ColorSwatchTest, ThreeSwatchesPerTableRow) {
  const app::WindowSettings window;
  tk::ImageList list(QSize(window.swatchWidth, window.swatchHeight));
  app::fillSwatches(list, window);
  ASSERT_EQ(list.count(), 48);
  for (int k = 1; k <= 16; ++k) {
    const Rgb rgb = window.colorRows[k - 1].color;
    const QColor fill(rgb.red, rgb.green, rgb.blue);
    // Row k owns images 3k-3 to 3k-1, so row 12 starts at 33 and row 16 ends at 47.
    for (int image = 3 * k - 3; image <= 3 * k - 1; ++image)
      EXPECT_EQ(list.image(image), app::drawSwatch(28, 18, rgb)) << image;
    EXPECT_EQ(list.image(3 * k - 3).pixelColor(14, 9), fill);
  }
  EXPECT_EQ(list.image(33).pixelColor(10, 10), QColor(255, 128, 0));
  EXPECT_EQ(list.image(47).pixelColor(10, 10), QColor(255, 255, 255));
}

}  // namespace
