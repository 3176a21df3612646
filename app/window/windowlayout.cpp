/*
 * Computes control rectangles from the window size: 450 by 560 gives a 434 by 455 editor.
 */
#include "windowlayout.h"

namespace app {

WindowLayout layoutFor(int width, int height) {
  return {
      .title = QRect(10, 5, width - 50, 20),
      .editor = QRect(5, 75, width - 16, height - 105),
      .closeButton = QRect(width - 25, 5, 16, 16),
      .minimizeButton = QRect(width - 42, 5, 16, 16),
  };
}

}  // namespace app
