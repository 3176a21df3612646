/*
 * Checks the pure calculation that turns a window size, and optionally a find bar height, into
 * rectangles for the controls. No window is needed: layoutFor() gets plain numbers and the results
 * are compared with tables.
 */
#include "windowlayout.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowLayout, FollowsTheWindowSize) {
  // The values are fixed distances from the window's edges. For 300 by 400 the title is 300 - 67 =
  // 233 wide, the editor 300 - 16 = 284 by 400 - 105 = 295, and close starts at 300 - 25 = 275.
  // The band is the larger of 450 and the width.
  const struct {
    int width, height;
    QRect title, editor, close, minimize, maximize;
    int band;
  } cases[] = {
      {450,
       560,
       {10, 5, 383, 20},
       {5, 75, 434, 455},
       {425, 5, 16, 16},
       {391, 5, 16, 16},
       {408, 5, 16, 16},
       450},
      {250,
       200,
       {10, 5, 183, 20},
       {5, 75, 234, 95},
       {225, 5, 16, 16},
       {191, 5, 16, 16},
       {208, 5, 16, 16},
       450},
      {300,
       400,
       {10, 5, 233, 20},
       {5, 75, 284, 295},
       {275, 5, 16, 16},
       {241, 5, 16, 16},
       {258, 5, 16, 16},
       450},
      {1200,
       900,
       {10, 5, 1133, 20},
       {5, 75, 1184, 795},
       {1175, 5, 16, 16},
       {1141, 5, 16, 16},
       {1158, 5, 16, 16},
       1200},
  };
  for (const auto& c : cases) {
    const app::WindowLayout layout = app::layoutFor(c.width, c.height);
    EXPECT_EQ(layout.title, c.title) << c.width << "x" << c.height;
    EXPECT_EQ(layout.editor, c.editor) << c.width << "x" << c.height;
    EXPECT_EQ(layout.closeButton, c.close) << c.width << "x" << c.height;
    EXPECT_EQ(layout.minimizeButton, c.minimize) << c.width << "x" << c.height;
    EXPECT_EQ(layout.maximizeButton, c.maximize) << c.width << "x" << c.height;
    // The band and its lines keep their heights and span the window, or its first width.
    EXPECT_EQ(layout.band, QRect(0, 0, c.band, 75)) << c.width;
    EXPECT_EQ(layout.captionLine, QRect(0, 25, c.band, 1)) << c.width;
    EXPECT_EQ(layout.toolbarLine, QRect(0, 70, c.band, 1)) << c.width;
  }
}

// The find bar sits under the toolbar; the editor gives up the bar's height and a gap, and keeps
// its bottom above the status bar.
TEST(WindowLayout, TheFindBarTakesItsHeightFromTheEditor) {
  // With a bar of 22 the editor starts at 74 + 22 + 4 = 100 and loses 25 of its height, 455 to
  // 430. A bar of 0 leaves the editor at 75, without the gap.
  const struct {
    int width, height, bar;
    QRect editor, findBar;
  } cases[] = {
      {450, 560, 0, {5, 75, 434, 455}, {5, 74, 434, 0}},
      {450, 560, 22, {5, 100, 434, 430}, {5, 74, 434, 22}},
      {250, 200, 46, {5, 124, 234, 46}, {5, 74, 234, 46}},
  };
  for (const auto& c : cases) {
    const app::WindowLayout layout = app::layoutFor(c.width, c.height, c.bar);
    EXPECT_EQ(layout.editor, c.editor) << c.bar;
    EXPECT_EQ(layout.findBar, c.findBar) << c.bar;
    // QRect::bottom() is top + height - 1, so both layouts give 529 for the 22 bar: 100 + 430 - 1
    // and 75 + 455 - 1.
    EXPECT_EQ(layout.editor.bottom(), app::layoutFor(c.width, c.height).editor.bottom());
  }
}

}  // namespace
