#pragma once

#include <QRect>

namespace app {

/// Where the controls that follow the main window's size sit, for one window size.
struct WindowLayout {
  QRect title;
  QRect editor;
  QRect findBar;
  QRect closeButton;
  QRect minimizeButton;
};

/// The layout rules: the window buttons keep to the right edge, the editor fills the rest; a find
/// bar of `findBarHeight` (0 while hidden) sits under the toolbar and the editor below it.
WindowLayout layoutFor(int width, int height, int findBarHeight = 0);

}  // namespace app
