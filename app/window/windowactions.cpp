/*
 * Carries out the window's own actions through the kit that AppState holds: laying out after a
 * size change, moving, closing, minimizing, opening the web address and refocusing the editor.
 */
#include "windowactions.h"

#include "appstate.h"
#include "controlnames.h"
#include "documentcommands.h"
#include "form.h"
#include "richeditops.h"
#include "windowlayout.h"

#include <QApplication>
#include <QWindow>

namespace app {

void layOutForSize(AppState& state) {
  tk::Kit& kit = state.kit;
  const WindowLayout layout = layoutFor(kit.getWindowProperty(kMainWindow, u"Width").toInt(),
                                        kit.getWindowProperty(kMainWindow, u"Height").toInt());
  // Only the values that depend on the window size are written; layoutFor gives the rest as
  // constants.
  kit.setProperty(kMainWindow, kCloseButton, u"Col", layout.closeButton.x());
  kit.setProperty(kMainWindow, kMinimizeButton, u"Col", layout.minimizeButton.x());
  kit.setProperty(kMainWindow, kEditor, u"Width", layout.editor.width());
  kit.setProperty(kMainWindow, kEditor, u"Height", layout.editor.height());
  kit.setProperty(kMainWindow, kTitleLabel, u"Width", layout.title.width());
}

void startWindowMove(AppState& state) {
  QWidget* window = QApplication::activeWindow();
  // activeWindow is null while no window of the application has the focus.
  if (!window) window = state.kit.window(kMainWindow);
  // A widget has no window handle before its native window exists.
  if (window && window->windowHandle()) window->windowHandle()->startSystemMove();
}

void closeAction(AppState& state) {
  if (!settleChanges(state)) return;
  state.kit.doMethod(state.kit.contextWindow(), u"Release");
}

void minimizeAction(AppState& state) { state.kit.doMethod(kMainWindow, u"Minimize"); }

void openWebAction(AppState& state) {
  state.kit.openAddress(QString::fromStdString(state.window.webAddress));
}

void returnFocus(AppState& state) {
  if (state.editor) focusEditor(*state.editor);
}

}  // namespace app
