#include "windowsettings.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowSettings, StartValues) {
  const app::WindowSettings s;
  EXPECT_FALSE(s.CWWW.empty());
  EXPECT_FALSE(s.LBOLD);
  EXPECT_FALSE(s.LUNDER);
  EXPECT_EQ(s.BMPW, 28);
  EXPECT_EQ(s.BMPH, 18);
  EXPECT_EQ(s.ANAMEFONT, (std::array<std::string, 3>{"Крупный", "Средний", "Мелкий"}));
  EXPECT_EQ(s.NWIDTH, 450);
  EXPECT_EQ(s.NHEIGHT, 560);
  EXPECT_TRUE(s.APOZ.empty());
  EXPECT_TRUE(s.PATHAPP.empty());
  EXPECT_TRUE(s.CFILEEDIT.empty());
  for (const auto& name : s.ACOLORNAME) EXPECT_TRUE(name.empty());
}

TEST(WindowSettings, ColourTable) {
  const Rgb expected[16] = {
      {0, 0, 0},     {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128}, {128, 0, 128},
      {0, 128, 128}, {128, 128, 128}, {192, 192, 192}, {255, 0, 0},     {0, 255, 0}, {255, 128, 0},
      {0, 0, 255},   {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
  };
  const app::WindowSettings s;
  for (int row = 0; row < 16; ++row) {
    EXPECT_EQ(s.ACOLOR[row].color, expected[row]) << "row " << row + 1;
    EXPECT_TRUE(s.ACOLOR[row].name.empty());
  }
}

}  // namespace
