#pragma once

class QWidget;

namespace tk {
class Form;
}

namespace app {

struct AppState;

/// The main window: its definition, the steps after it and its activation.
class MainWindow {
public:
  /// Defines the window with all its controls and events; hidden until activated.
  static tk::Form* define(AppState& state);
  /// Centres the window, reads the editor, sets the size limits, clears the modified
  /// flag and makes the tooltips white.
  static void prepare(AppState& state, tk::Form* form);
  /// Shows and paints the window, runs its initialisation and gives the focus to the editor.
  static void activate(AppState& state, tk::Form* form);
};

}  // namespace app
