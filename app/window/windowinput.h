#pragma once

namespace tk {
class Form;
}

namespace app {

struct AppState;

/// The main window's keyboard shortcuts, the opening of files dropped on it, and the caret's
/// line and column once the layout reaches them.
void addKeysAndFileDrop(AppState& state, tk::Form* form);

}  // namespace app
