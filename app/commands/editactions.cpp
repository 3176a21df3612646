#include "editactions.h"

#include "appstate.h"
#include "feedback.h"
#include "richedit.h"

namespace app {

namespace {

void stepHistory(AppState& state, bool back) {
  if (!state.editor) return;
  state.editor->stepHistory(back);
  // A history step leaves the selection where it was, so the editor reports no change of it.
  selectionFeedback(state);
}

}  // namespace

void undoAction(AppState& state) { stepHistory(state, true); }
void redoAction(AppState& state) { stepHistory(state, false); }

void copyAction(AppState& state) {
  if (state.editor) state.editor->copy();
}

void cutAction(AppState& state) {
  if (state.editor) state.editor->cut();
}

void pasteAction(AppState& state) {
  if (state.editor) state.editor->paste();
}

void selectAllAction(AppState& state) {
  if (state.editor) state.editor->selectWholeText();
}

}  // namespace app
