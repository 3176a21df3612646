#pragma once

namespace app {

struct AppState;

/// Once unsaved changes are settled, ends the program (the close button, Ctrl+Q, or a close
/// from outside).
void closeAction(AppState& state);

}  // namespace app
