#include "windowlayout.h"

namespace app {

WindowLayout layoutFor(int width, int height, int findBarHeight) {
  const int bar = findBarHeight > 0 ? findBarHeight + 3 : 0;
  return {
      .title = QRect(10, 5, width - 50, 20),
      .editor = QRect(5, 75 + bar, width - 16, height - 105 - bar),
      .findBar = QRect(5, 74, width - 16, findBarHeight),
      .closeButton = QRect(width - 25, 5, 16, 16),
      .minimizeButton = QRect(width - 42, 5, 16, 16),
  };
}

}  // namespace app
