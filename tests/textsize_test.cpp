/*
 * Checks how a point size measured against the body text becomes one of three sizes, and how bold,
 * underline and size become a character format.
 */
#include <gtest/gtest.h>

#include "textsize.h"

namespace {

using readers::TextSize;

TEST(TextSize, SizesAreReadAgainstTheBodyText) {
  const struct {
    // The ratio decides, not the points: 13/11 is about 1.18 and stays Medium, while 13.2/11 is
    // 1.2 and is Large; 9.5/11 is Medium, 10/12 is Small. A body size of 0 gives Medium.
    double points;
    double body;
    TextSize size;
  } cases[] = {
      {11, 11, TextSize::Medium}, {13, 11, TextSize::Medium},  {13.2, 11, TextSize::Large},
      {16, 11, TextSize::Large},  {9.5, 11, TextSize::Medium}, {9, 11, TextSize::Small},
      {8, 11, TextSize::Small},   {14, 12, TextSize::Medium},  {14.5, 12, TextSize::Large},
      {10, 12, TextSize::Small},  {12, 0, TextSize::Medium},
  };
  for (const auto& c : cases)
    EXPECT_EQ(readers::textSizeFor(c.points, c.body), c.size) << c.points << "/" << c.body;
}

TEST(TextSize, TheThreeSizesAreThePagesSizes) {
  // Half-points: 24 stands for 12 points.
  EXPECT_EQ(readers::charFormatOf({false, false, TextSize::Large}).halfPoints, 24);
  EXPECT_EQ(readers::charFormatOf({false, false, TextSize::Medium}).halfPoints, 18);
  EXPECT_EQ(readers::charFormatOf({true, true, TextSize::Small}).halfPoints, 16);
  const doc::CharFormat format = readers::charFormatOf({true, true, TextSize::Small});
  EXPECT_TRUE(format.bold);
  EXPECT_TRUE(format.underline);
  EXPECT_EQ(format.face, doc::CharFormat{}.face);
}

}  // namespace
