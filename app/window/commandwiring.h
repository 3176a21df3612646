#pragma once

namespace tk {
class Form;
}

namespace app {

struct AppState;

/// Puts the program's commands behind the window's events, and adds the keyboard shortcuts
/// and the opening of dropped files to the defined main window.
void wireCommands(AppState& state, tk::Form* form);

}  // namespace app
