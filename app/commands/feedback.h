#pragma once

namespace app {

struct AppState;

/// Shows the selection's bold, underline, size and text colour and the page background in the
/// toolbar.
void showSelectionFormat(AppState& state);
/// Enables the clipboard entries of the context menu and shows the caret's line and column.
void showClipboardAndCaret(AppState& state);
/// Shows the caret's line and column, or no numbers until the layout has reached the caret.
void showCaretPlace(AppState& state);
/// The selection-change handler: both of the above, toolbar first. A change that leaves the
/// selection where it was (a format, an undo or redo step) runs it itself, since the editor
/// reports no selection change then.
void selectionFeedback(AppState& state);

}  // namespace app
