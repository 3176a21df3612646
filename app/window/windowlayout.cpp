/*
 * Works out every rectangle from the three numbers passed in and keeps no state.
 */
#include "windowlayout.h"

#include <algorithm>

namespace app {

namespace {

constexpr int kFirstWidth = 450;

}  // namespace

WindowLayout layoutFor(int width, int height, int findBarHeight) {
  const int band = std::max(width, kFirstWidth);
  // A find bar 30 high moves the editor's top from 75 to 108 and shortens it by 33, so its bottom
  // edge stays put.
  const int bar = findBarHeight > 0 ? findBarHeight + 3 : 0;
  return {
      .title = QRect(10, 5, width - 67, 20),
      .editor = QRect(5, 75 + bar, width - 16, height - 105 - bar),
      .findBar = QRect(5, 74, width - 16, findBarHeight),
      .closeButton = QRect(width - 25, 5, 16, 16),
      .minimizeButton = QRect(width - 59, 5, 16, 16),
      .maximizeButton = QRect(width - 42, 5, 16, 16),
      .band = QRect(0, 0, band, 75),
      .captionLine = QRect(0, 25, band, 1),
      .toolbarLine = QRect(0, 70, band, 1),
  };
}

}  // namespace app
