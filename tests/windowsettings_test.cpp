/*
 * Pins the values that a default-constructed settings object holds before anything fills it in.
 */
#include "windowsettings.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowSettings, StartValues) {
  const app::WindowSettings s;
  EXPECT_EQ(s.swatchWidth, 28);
  EXPECT_EQ(s.swatchHeight, 18);
  EXPECT_EQ(s.sizeNames, (std::array<std::string, 3>{"Крупный", "Средний", "Мелкий"}));
  EXPECT_EQ(s.windowWidth, 450);
  EXPECT_EQ(s.windowHeight, 560);
  EXPECT_TRUE(s.programFolder.empty());
  EXPECT_TRUE(s.startDocument.empty());
  // The colours are present from the start, but their names are still empty.
  for (const auto& row : s.colorRows) EXPECT_TRUE(row.name.empty());
}

TEST(WindowSettings, ColourTable) {
  // The order is checked as well as the colours, because a picker's choice is used as an index
  // into these rows.
  const Rgb expected[16] = {
      {0, 0, 0},     {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128}, {128, 0, 128},
      {0, 128, 128}, {128, 128, 128}, {192, 192, 192}, {255, 0, 0},     {0, 255, 0}, {255, 128, 0},
      {0, 0, 255},   {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
  };
  const app::WindowSettings s;
  for (int row = 0; row < 16; ++row) {
    EXPECT_EQ(s.colorRows[row].color, expected[row]) << "row " << row + 1;
    EXPECT_TRUE(s.colorRows[row].name.empty());
  }
}

}  // namespace
