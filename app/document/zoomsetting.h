#pragma once

namespace app {

/// The zoom of the text's view the user last chose, in percent, kept between runs; 100 when none
/// was stored.
int storedZoom();

/// Remembers the zoom for the next run.
void storeZoom(int percent);

}  // namespace app
