#pragma once

namespace app {

struct AppState;

/// The layout rules after a size change: window buttons, editor and title follow the size.
void layOutForSize(AppState& state);
/// Hands the active window to the system's move loop, as a press on a caption would.
void startWindowMove(AppState& state);
/// Once unsaved changes are settled, releases the window that raised the event (the close
/// button, or a close from outside).
void closeAction(AppState& state);
void minimizeAction(AppState& state);
/// Opens the product web address with the user's default handler.
void openWebAction(AppState& state);
/// Gives the focus back to the editor and shows its caret.
void returnFocus(AppState& state);

}  // namespace app
