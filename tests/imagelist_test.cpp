/*
 * Checks a list of equally sized pictures and the combo box filled from it. Pictures go in singly
 * or as a strip cut into several, and are then read by their index from 0; the combo shows one
 * picture out of every three.
 */
#include "imagelist.h"
#include "guiapp.h"

#include <QApplication>
#include <QComboBox>

#include <gtest/gtest.h>

namespace {

using lectorel::testing::ensureApplication;

QImage filled(int w, int h, QColor color) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(color);
  return image;
}

TEST(ImageListTest, AddsOnlyPicturesOfItsOwnSize) {
  tk::ImageList list(QSize(28, 18));
  EXPECT_EQ(list.add(filled(28, 18, Qt::red)), 0);
  EXPECT_EQ(list.add(filled(27, 18, Qt::red)), -1);
  EXPECT_EQ(list.add(filled(28, 19, Qt::red)), -1);
  // A strip of 56 holds two pictures of 28, so they become 1 and 2 and the first index is
  // returned. Three would need 84.
  EXPECT_EQ(list.add(filled(56, 18, Qt::blue), 2), 1);
  EXPECT_EQ(list.add(filled(56, 18, Qt::blue), 3), -1);
  EXPECT_EQ(list.count(), 3);
  EXPECT_EQ(list.image(2).pixelColor(0, 0), QColor(Qt::blue));
  EXPECT_TRUE(list.image(3).isNull());
}

TEST(ImageListTest, ComboEntryKShowsPicture3kMinus3) {
  ensureApplication();
  tk::ImageList list(QSize(28, 18));
  const QColor colors[] = {Qt::black, Qt::red, Qt::green};
  // Pictures 0 to 2 are black, 3 to 5 red, 6 to 8 green; entry 2 takes number 3 * 2 - 3 = 3, a red
  // one.
  for (const QColor& color : colors)
    for (int copy = 0; copy < 3; ++copy) list.add(filled(28, 18, color));
  QComboBox combo;
  tk::fillImageCombo(combo, list, {QString(), QString(), QString()});
  ASSERT_EQ(combo.count(), 3);
  EXPECT_EQ(combo.currentIndex(), 0);
  EXPECT_EQ(combo.iconSize(), QSize(28, 18));
  for (int k = 1; k <= 3; ++k) {
    const QImage shown = combo.itemIcon(k - 1).pixmap(QSize(28, 18)).toImage();
    EXPECT_EQ(shown.pixelColor(5, 5), colors[k - 1]) << k;
    EXPECT_TRUE(combo.itemText(k - 1).isEmpty());
  }
}

}  // namespace
