#pragma once

namespace app {

struct AppState;

// The history and clipboard commands of the toolbar and the context menu, on the editor.

/// Steps the history back or forth; the toolbar shows the format the step brought back.
void undoAction(AppState& state);
void redoAction(AppState& state);
void copyAction(AppState& state);
void cutAction(AppState& state);
void pasteAction(AppState& state);
void selectAllAction(AppState& state);

}  // namespace app
