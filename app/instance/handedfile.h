#pragma once

#include <string>

namespace app {

struct AppState;

/// Opens a file handed over by a later start of the program, as the Open command opens a
/// chosen file, and brings the window to the front; waits while a dialog of the window is open.
void openHandedFile(AppState& state, const std::string& path);

}  // namespace app
