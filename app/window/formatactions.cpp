#include "formatactions.h"

#include "appstate.h"
#include "charformatops.h"
#include "controlnames.h"
#include "feedback.h"
#include "phonepageactions.h"
#include "richeditops.h"

namespace app {

namespace {

// The 1-based entry chosen in a picker of the main window; 0 when none is.
int chosenEntry(AppState& state, QStringView picker) {
  return state.kit.getProperty(kMainWindow, picker, u"Value").toInt();
}

void resizeSelection(AppState& state) {
  const int entry = chosenEntry(state, kSizePicker);
  if (entry < 1 || entry > static_cast<int>(state.settings.pageSizes.size()) || !state.editor) return;
  RichEdit& edit = *state.editor;
  const int size = state.settings.pageSizes[static_cast<std::size_t>(entry - 1)];
  const SelRange range = selectionRange(edit);
  if (range.start == range.end) return;
  // The size alone, merged once over the range: each character keeps the rest of its format,
  // as if it had been given the size on its own. The user's selection stays as it was made,
  // highlighted, so the next format applies to the same text.
  FontRecord change;
  change.size = size;
  mergeCharFormat(edit, FormatScope::Selection, change, fontmask::kSize);
}

void colorWholeText(AppState& state) {
  const int entry = chosenEntry(state, kTextColorPicker);
  if (entry < 1 || entry > static_cast<int>(state.window.colorRows.size()) || !state.editor) return;
  const Rgb& c = state.window.colorRows[static_cast<std::size_t>(entry - 1)].color;
  FontRecord change;
  change.color = colorNumber(c);
  mergeCharFormat(*state.editor, FormatScope::WholeText, change, fontmask::kColor);
}

void setPageBackground(AppState& state) {
  const int entry = chosenEntry(state, kBackgroundPicker);
  if (entry < 1 || entry > static_cast<int>(state.window.colorRows.size())) return;
  Rgb& background = state.settings.pageBackground;
  background = state.window.colorRows[static_cast<std::size_t>(entry - 1)].color;
  if (state.editor) setBackground(*state.editor, background);
}

}  // namespace

void boldAction(AppState& state, bool on) {
  if (state.editor) setBold(*state.editor, on);
  refreshSelectionFeedback(state);
}

void underlineAction(AppState& state, bool on) {
  if (state.editor) setUnderline(*state.editor, on);
  refreshSelectionFeedback(state);
}

void applySize(AppState& state) {
  resizeSelection(state);
  refreshSelectionFeedback(state);
}

void applyTextColor(AppState& state) {
  colorWholeText(state);
  refreshSelectionFeedback(state);
}

void applyPageBackground(AppState& state) {
  setPageBackground(state);
  // The background is no part of the document, so the preview is told.
  refreshPhonePreview(state);
  refreshSelectionFeedback(state);
}

}  // namespace app
