#pragma once

namespace app {

struct AppState;

/// The zoom `steps` levels away from `percent` along the levels the keys and the wheel go
/// through (50% to 400%); a zoom between levels goes to the neighbouring one first.
int steppedZoom(int percent, int steps);

/// Shows the text at `percent` (kept to 50..400) without changing the document: the first line
/// shown stays at the top, the zoom shows briefly in the status bar and is kept for the next run.
void zoomView(AppState& state, int percent);
/// zoomView at the zoom `steps` levels up (or down, below 0) from the present one.
void zoomViewBy(AppState& state, int steps);

}  // namespace app
