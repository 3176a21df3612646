#include "feedback.h"

#include "appstate.h"
#include "charformatops.h"
#include "mainwindow.h"
#include "richeditops.h"
#include "statusbar.h"

#include <QAction>
#include <QComboBox>

namespace app {

namespace {

// The entry of the size picker that shows a size; none (-1) for a size the table lacks.
int sizeEntry(const Settings& settings, int points) {
  for (std::size_t i = 0; i < settings.pageSizes.size(); ++i)
    if (settings.pageSizes[i] == points) return static_cast<int>(i);
  return -1;
}

// The entry of a colour picker that shows a colour; none (-1) for a colour the table lacks.
int colorEntry(const WindowSettings& window, const Rgb& color) {
  for (std::size_t i = 0; i < window.colorRows.size(); ++i)
    if (window.colorRows[i].color == color) return static_cast<int>(i);
  return -1;
}

// Showing an entry is not the user's choice: the pickers' commands follow choices only.
void showEntry(QComboBox& picker, int entry) { picker.setCurrentIndex(entry < picker.count() ? entry : -1); }

}  // namespace

void showSelectionFormat(AppState& state) {
  MainWindow* window = state.mainWindow;
  if (!state.editor || !window) return;
  const FontRecord font = charFormatOf(*state.editor);
  showEntry(*window->sizePicker(), sizeEntry(state.settings, font.size));
  window->actionBold()->setChecked(font.bold);
  window->actionUnderline()->setChecked(font.underline);
  // The pickers show what the document has, not the last choice made in them.
  showEntry(*window->textColorPicker(), colorEntry(state.window, font.color));
  showEntry(*window->backgroundPicker(), colorEntry(state.window, state.settings.pageBackground));
  emit window->selectionFormatShown();
}

void showClipboardAndCaret(AppState& state) {
  MainWindow* window = state.mainWindow;
  if (!state.editor || !window) return;
  RichEdit& edit = *state.editor;
  const bool selected = selectionLength(edit) > 0;
  window->actionCopy()->setEnabled(selected);
  window->actionCut()->setEnabled(selected);
  window->actionPaste()->setEnabled(edit.canPaste());
  showCaretPlace(state);
}

void showCaretPlace(AppState& state) {
  if (!state.editor) return;
  // Far down a text just laid out anew the numbers wait for the layout, which the editor
  // announces; meanwhile the items show none rather than a wrong one.
  if (!state.mainWindow) return;
  const std::optional<CaretPos> caret = laidOutLinePos(*state.editor);
  const QString line = caret ? QString::number(caret->line + 1) : QString();
  const QString column = caret ? QString::number(caret->column + 1) : QString();
  tk::StatusBar* bar = state.mainWindow->statusBar();
  bar->setItemText(2, QStringLiteral(" Стр.: %1").arg(line));
  bar->setItemText(3, QStringLiteral(" Кол.: %1").arg(column));
}

void selectionFeedback(AppState& state) {
  showSelectionFormat(state);
  showClipboardAndCaret(state);
}

}  // namespace app
