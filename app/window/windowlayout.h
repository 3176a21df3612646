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
  QRect maximizeButton;
  // The band under the title and toolbar, and the lines that end them: as wide as the window,
  // never narrower than the window's first width, so that shrinking it cuts them.
  QRect band;
  QRect captionLine;
  QRect toolbarLine;
};

/// The layout rules: the window buttons keep to the right edge, the editor takes all the room
/// the window grows by, the toolbar and the status bar keep their height; a find bar of
/// `findBarHeight` (0 while hidden) sits under the toolbar and the editor below it.
WindowLayout layoutFor(int width, int height, int findBarHeight = 0);

}  // namespace app
