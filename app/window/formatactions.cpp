#include "formatactions.h"

#include "appstate.h"
#include "charformatops.h"
#include "richeditops.h"

namespace app {

namespace {

// The 1-based entry chosen in a picker of the main window; 0 when none is.
int chosenEntry(AppState& state, QStringView picker) {
  return state.kit.getProperty(u"WinRTF", picker, u"Value").toInt();
}

RichEdit* editorOf(AppState& state, QStringView window, QStringView control) {
  return state.kit.controlAs<RichEdit>(window, control);
}

}  // namespace

bool boldAction(AppState& state, QStringView window, QStringView control, bool on) {
  RichEdit* edit = editorOf(state, window, control);
  return edit && ::setBold(*edit, on);
}

bool underlineAction(AppState& state, QStringView window, QStringView control, bool on) {
  RichEdit* edit = editorOf(state, window, control);
  return edit && ::setUnderline(*edit, on);
}

void applySize(AppState& state) {
  const int entry = chosenEntry(state, u"Combo_2");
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
  mergeCharFormat(edit, range.end - range.start, change, fontmask::kSize);
}

void applyTextColor(AppState& state) {
  const int entry = chosenEntry(state, u"cboCLRText");
  if (entry < 1 || entry > static_cast<int>(state.window.colorRows.size()) || !state.editor) return;
  const Rgb& c = state.window.colorRows[static_cast<std::size_t>(entry - 1)].color;
  FontRecord change;
  change.color = colorNumber(c);
  mergeCharFormat(*state.editor, -1, change, fontmask::kColor);
}

void applyPageBackground(AppState& state) {
  const int entry = chosenEntry(state, u"cboCLRFon");
  if (entry < 1 || entry > static_cast<int>(state.window.colorRows.size())) return;
  Rgb& background = state.settings.pageBackground;
  background = state.window.colorRows[static_cast<std::size_t>(entry - 1)].color;
  if (state.editor) setBackground(*state.editor, background);
}

}  // namespace app
