#pragma once

namespace app {

struct AppState;

/// Shows the selection's bold, underline, size and text colour and the page background in the
/// toolbar, and remembers bold and underline.
void showSelectionFormat(AppState& state);
/// Enables the clipboard entries of the context menu and shows the caret's line and column.
void showClipboardAndCaret(AppState& state);
/// Shows the caret's line and column, or no numbers until the layout has reached the caret.
void showCaretPlace(AppState& state);
/// The selection-change handler: both of the above, toolbar first.
void selectionFeedback(AppState& state);
/// After a change that leaves the selection where it was (a format, an undo or redo step): the
/// editor reports no selection change, so the handler is run here.
void refreshSelectionFeedback(AppState& state);

}  // namespace app
