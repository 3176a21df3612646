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

bool SETFONTBOLDRTF(AppState& state, QStringView window, QStringView control, bool on) {
  RichEdit* edit = editorOf(state, window, control);
  return edit && ::SETFONTBOLDRTF(*edit, on);
}

bool SETFONTUNDERLINERTF(AppState& state, QStringView window, QStringView control, bool on) {
  RichEdit* edit = editorOf(state, window, control);
  return edit && ::SETFONTUNDERLINERTF(*edit, on);
}

void SETSIZE(AppState& state) {
  const int entry = chosenEntry(state, u"Combo_2");
  if (entry < 1 || entry > static_cast<int>(state.settings.ASIZEFONT.size()) || !state.HED) return;
  RichEdit& edit = *state.HED;
  const int size = state.settings.ASIZEFONT[static_cast<std::size_t>(entry - 1)];
  const SelRange range = GETSELRANGE(edit);
  if (range.start == range.end) return;
  // The size alone, merged once over the range: each character keeps the rest of its format,
  // as if it had been given the size on its own. The user's selection stays as it was made,
  // highlighted, so the next format applies to the same text.
  FontRecord change;
  change.size = size;
  mergeCharFormat(edit, range.end - range.start, change, fontmask::kSize);
}

void SETTEXTCLR(AppState& state) {
  const int entry = chosenEntry(state, u"cboCLRText");
  if (entry < 1 || entry > static_cast<int>(state.window.ACOLOR.size()) || !state.HED) return;
  const Rgb& c = state.window.ACOLOR[static_cast<std::size_t>(entry - 1)].color;
  FontRecord change;
  change.color = colorNumber(c);
  mergeCharFormat(*state.HED, -1, change, fontmask::kColor);
}

void SETFONCLR(AppState& state) {
  const int entry = chosenEntry(state, u"cboCLRFon");
  if (entry < 1 || entry > static_cast<int>(state.window.ACOLOR.size())) return;
  Rgb& background = state.settings.AFONCLR;
  background = state.window.ACOLOR[static_cast<std::size_t>(entry - 1)].color;
  if (state.HED) SETBACKCOLORRTF(*state.HED, background);
}

}  // namespace app
