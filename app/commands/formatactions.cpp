#include "formatactions.h"

#include "appstate.h"
#include "charformatops.h"
#include "mainwindow.h"
#include "feedback.h"
#include "phonepageactions.h"
#include "richeditops.h"

#include <QComboBox>

namespace app {

namespace {

// The row of a table that the entry chosen in a picker stands for; none when no entry is chosen.
template <class Table>
const typename Table::value_type* chosenRow(const QComboBox* picker, const Table& table) {
  const int entry = picker ? picker->currentIndex() : -1;
  if (entry < 0 || entry >= static_cast<int>(table.size())) return nullptr;
  return &table[static_cast<std::size_t>(entry)];
}

void resizeSelection(AppState& state) {
  if (!state.mainWindow || !state.editor) return;
  const int* chosen = chosenRow(state.mainWindow->sizePicker(), state.settings.pageSizes);
  if (!chosen) return;
  RichEdit& edit = *state.editor;
  const int size = *chosen;
  const SelRange range = selectionRange(edit);
  if (range.start == range.end) return;
  // The size alone, merged once over the range: each character keeps the rest of its format,
  // as if it had been given the size on its own. The user's selection stays as it was made,
  // highlighted, so the next format applies to the same text.
  mergeCharFormat(edit, FormatScope::Selection, {.size = size});
}

void colorWholeText(AppState& state) {
  if (!state.mainWindow || !state.editor) return;
  const ColorRow* chosen = chosenRow(state.mainWindow->textColorPicker(), state.window.colorRows);
  if (!chosen) return;
  mergeCharFormat(*state.editor, FormatScope::WholeText, {.color = chosen->color});
}

void setPageBackground(AppState& state) {
  if (!state.mainWindow) return;
  const ColorRow* chosen = chosenRow(state.mainWindow->backgroundPicker(), state.window.colorRows);
  if (!chosen) return;
  Rgb& background = state.settings.pageBackground;
  background = chosen->color;
  if (state.editor) setBackground(*state.editor, background);
}

}  // namespace

void boldAction(AppState& state, bool on) {
  if (state.editor) setBold(*state.editor, on);
  selectionFeedback(state);
}

void underlineAction(AppState& state, bool on) {
  if (state.editor) setUnderline(*state.editor, on);
  selectionFeedback(state);
}

void applySize(AppState& state) {
  resizeSelection(state);
  selectionFeedback(state);
}

void applyTextColor(AppState& state) {
  colorWholeText(state);
  selectionFeedback(state);
}

void applyPageBackground(AppState& state) {
  setPageBackground(state);
  // The background is no part of the document, so the preview is told.
  refreshPhonePreview(state);
  selectionFeedback(state);
}

}  // namespace app
