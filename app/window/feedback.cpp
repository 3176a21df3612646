#include "feedback.h"

#include "appstate.h"
#include "charformatops.h"
#include "richeditops.h"

namespace app {

namespace {

// The entry of the size picker that shows a size: 1-based, 0 for a size the table lacks.
int sizeEntry(const Settings& settings, int points) {
  for (std::size_t i = 0; i < settings.ASIZEFONT.size(); ++i)
    if (settings.ASIZEFONT[i] == points) return static_cast<int>(i) + 1;
  return 0;
}

// The entry of a colour picker that shows a colour: 1-based, 0 for a colour the table lacks.
int colorEntry(const WindowSettings& window, const Rgb& color) {
  for (std::size_t i = 0; i < window.ACOLOR.size(); ++i)
    if (window.ACOLOR[i].color == color) return static_cast<int>(i) + 1;
  return 0;
}

}  // namespace

void SETBTNFONT(AppState& state) {
  if (!state.HED) return;
  const FontRecord font = GETFONTRTF(*state.HED, 1);
  WindowSettings& w = state.window;
  w.LBOLD = font.bold;
  w.LUNDER = font.underline;
  tk::Kit& kit = state.kit;
  kit.setProperty(u"WinRTF", u"Combo_2", u"Value", sizeEntry(state.settings, font.size));
  kit.setProperty(u"WinRTF", u"Btn_Bold", u"FontBold", w.LBOLD);
  kit.setProperty(u"WinRTF", u"Btn_Under", u"FontBold", w.LUNDER);
  // The pickers show what the document has, not the last choice made in them.
  kit.setProperty(u"WinRTF", u"cboCLRText", u"Value", colorEntry(w, colorFromNumber(font.color)));
  kit.setProperty(u"WinRTF", u"cboCLRFon", u"Value", colorEntry(w, state.settings.AFONCLR));
}

void BTN_STAT(AppState& state) {
  if (!state.HED) return;
  RichEdit& edit = *state.HED;
  tk::Kit& kit = state.kit;
  const bool selected = RANGESELRTF(edit) > 0;
  kit.setProperty(u"WinRTF", u"ItC_Copy", u"Enabled", selected);
  kit.setProperty(u"WinRTF", u"ItC_Cut", u"Enabled", selected);
  kit.setProperty(u"WinRTF", u"ItC_Paste", u"Enabled", CANPASTE(edit));
  showCaretPlace(state);
}

void showCaretPlace(AppState& state) {
  if (!state.HED) return;
  // Far down a text just laid out anew the numbers wait for the layout, which the editor
  // announces; meanwhile the items show none rather than a wrong one.
  const std::optional<CaretPos> caret = laidOutLinePos(*state.HED);
  if (caret) state.window.APOZ = {caret->line, caret->column};
  const QString line = caret ? QString::number(caret->line + 1) : QString();
  const QString column = caret ? QString::number(caret->column + 1) : QString();
  tk::Kit& kit = state.kit;
  kit.setProperty(u"WinRTF", u"StatusBar", u"Item", QStringLiteral(" Стр.: %1").arg(line), 2);
  kit.setProperty(u"WinRTF", u"StatusBar", u"Item", QStringLiteral(" Кол.: %1").arg(column), 3);
}

void selectionFeedback(AppState& state) {
  SETBTNFONT(state);
  BTN_STAT(state);
}

void refreshSelectionFeedback(AppState& state) {
  if (state.hooks.SELCHANGE)
    state.hooks.SELCHANGE();
  else
    selectionFeedback(state);
}

}  // namespace app
