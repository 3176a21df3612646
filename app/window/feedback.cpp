#include "feedback.h"

#include "appstate.h"
#include "charformatops.h"
#include "controlnames.h"
#include "richeditops.h"

namespace app {

namespace {

// The entry of the size picker that shows a size: 1-based, 0 for a size the table lacks.
int sizeEntry(const Settings& settings, int points) {
  for (std::size_t i = 0; i < settings.pageSizes.size(); ++i)
    if (settings.pageSizes[i] == points) return static_cast<int>(i) + 1;
  return 0;
}

// The entry of a colour picker that shows a colour: 1-based, 0 for a colour the table lacks.
int colorEntry(const WindowSettings& window, const Rgb& color) {
  for (std::size_t i = 0; i < window.colorRows.size(); ++i)
    if (window.colorRows[i].color == color) return static_cast<int>(i) + 1;
  return 0;
}

}  // namespace

void showSelectionFormat(AppState& state) {
  if (!state.editor) return;
  const FontRecord font = charFormatOf(*state.editor);
  WindowSettings& w = state.window;
  w.boldShown = font.bold;
  w.underlineShown = font.underline;
  tk::Kit& kit = state.kit;
  kit.setProperty(kMainWindow, kSizePicker, u"Value", sizeEntry(state.settings, font.size));
  kit.setProperty(kMainWindow, kBoldButton, u"FontBold", w.boldShown);
  kit.setProperty(kMainWindow, kUnderlineButton, u"FontBold", w.underlineShown);
  // The pickers show what the document has, not the last choice made in them.
  kit.setProperty(kMainWindow, kTextColorPicker, u"Value", colorEntry(w, colorFromNumber(font.color)));
  kit.setProperty(kMainWindow, kBackgroundPicker, u"Value", colorEntry(w, state.settings.pageBackground));
}

void showClipboardAndCaret(AppState& state) {
  if (!state.editor) return;
  RichEdit& edit = *state.editor;
  tk::Kit& kit = state.kit;
  const bool selected = selectionLength(edit) > 0;
  kit.setProperty(kMainWindow, kCopyEntry, u"Enabled", selected);
  kit.setProperty(kMainWindow, kCutEntry, u"Enabled", selected);
  kit.setProperty(kMainWindow, kPasteEntry, u"Enabled", canPaste(edit));
  showCaretPlace(state);
}

void showCaretPlace(AppState& state) {
  if (!state.editor) return;
  // Far down a text just laid out anew the numbers wait for the layout, which the editor
  // announces; meanwhile the items show none rather than a wrong one.
  const std::optional<CaretPos> caret = laidOutLinePos(*state.editor);
  if (caret) state.window.shownCaretPos = {caret->line, caret->column};
  const QString line = caret ? QString::number(caret->line + 1) : QString();
  const QString column = caret ? QString::number(caret->column + 1) : QString();
  tk::Kit& kit = state.kit;
  kit.setProperty(kMainWindow, kStatusBar, u"Item", QStringLiteral(" Стр.: %1").arg(line), 2);
  kit.setProperty(kMainWindow, kStatusBar, u"Item", QStringLiteral(" Кол.: %1").arg(column), 3);
}

void selectionFeedback(AppState& state) {
  showSelectionFormat(state);
  showClipboardAndCaret(state);
}

void refreshSelectionFeedback(AppState& state) {
  if (state.hooks.selectionFeedback)
    state.hooks.selectionFeedback();
  else
    selectionFeedback(state);
}

}  // namespace app
