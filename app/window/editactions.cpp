#include "editactions.h"

#include "appstate.h"
#include "feedback.h"
#include "richeditops.h"

namespace app {

namespace {

void onEditor(AppState& state, void (*operation)(RichEdit&)) {
  if (state.editor) operation(*state.editor);
}

}  // namespace

// A history step leaves the selection where it was, so the editor reports no change of it.
void undoAction(AppState& state) {
  onEditor(state, &undoEdit);
  selectionFeedback(state);
}

void redoAction(AppState& state) {
  onEditor(state, &redoEdit);
  selectionFeedback(state);
}

void copyAction(AppState& state) { onEditor(state, &copySelection); }
void cutAction(AppState& state) { onEditor(state, &cutSelection); }
void pasteAction(AppState& state) { onEditor(state, &pasteClipboard); }

void selectAllAction(AppState& state) {
  if (state.editor) state.editor->selectWholeText();
}

}  // namespace app
