#pragma once

namespace app {

struct AppState;

/// Once unsaved changes are settled, ends the program (the close button, Ctrl+Q, or a close
/// from outside).
void closeAction(AppState& state);
/// Opens the product web address with the user's default handler.
void openWebAction(AppState& state);

}  // namespace app
