#include "zoomactions.h"

#include "appstate.h"
#include "keptview.h"
#include "mainwindow.h"
#include "richedit.h"
#include "statusbar.h"
#include "zoomsetting.h"

#include <QTimer>

#include <algorithm>
#include <array>

namespace app {

namespace {

constexpr std::array kLevels{50, 67, 75, 80, 90, 100, 110, 125, 150, 175, 200, 250, 300, 400};
// Long enough to read, short enough that the path comes back before it is missed.
constexpr int kNoteShownMs = 1500;

// The zoom in the path's item, until the note has been there a while.
void showZoomNote(AppState& state, int percent) {
  if (!state.mainWindow) return;
  tk::StatusBar* bar = state.mainWindow->statusBar();
  const QString note = QStringLiteral("Масштаб %1%").arg(percent);
  bar->setItemText(1, note);
  QTimer::singleShot(kNoteShownMs, bar, [&state, bar, note] {
    // A later note, or a new path, stays.
    if (bar->itemText(1) == note) bar->setItemText(1, QString::fromStdString(state.documentPath));
  });
}

}  // namespace

int steppedZoom(int percent, int steps) {
  // The level at or above the zoom, or below it when stepping down from between two.
  auto at = std::lower_bound(kLevels.begin(), kLevels.end(), percent);
  if (at == kLevels.end()) --at;
  int index = static_cast<int>(at - kLevels.begin());
  if (steps < 0 && *at > percent && index > 0) {
    --index;
    ++steps;
  } else if (steps > 0 && *at > percent) {
    --steps;
  }
  index = std::clamp(index + steps, 0, static_cast<int>(kLevels.size()) - 1);
  return kLevels[static_cast<std::size_t>(index)];
}

void zoomView(AppState& state, int percent) {
  if (!state.editor) return;
  percent = std::clamp(percent, kLevels.front(), kLevels.back());
  if (percent != state.editor->zoom()) {
    const KeptView view(state.editor);
    state.editor->setZoom(percent);
  }
  storeZoom(percent);
  showZoomNote(state, percent);
}

void zoomViewBy(AppState& state, int steps) {
  if (!state.editor) return;
  zoomView(state, steppedZoom(state.editor->zoom(), steps));
}

}  // namespace app
