#pragma once

#include <QRect>

namespace app {

/// Where the controls that follow the main window's size sit, for one window size.
struct WindowLayout {
  QRect title;
  QRect editor;
  QRect closeButton;
  QRect minimizeButton;
};

/// The layout rules: the window buttons keep to the right edge, the editor fills the rest.
WindowLayout layoutFor(int width, int height);

}  // namespace app
