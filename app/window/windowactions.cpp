#include "windowactions.h"

#include "appstate.h"
#include "documentcommands.h"
#include "form.h"
#include "richedit.h"
#include "windowlayout.h"

#include <QApplication>
#include <QWindow>

namespace app {

void layOutForSize(AppState& state) {
  tk::Kit& kit = state.kit;
  const WindowLayout layout = layoutFor(kit.getWindowProperty(u"WinRTF", u"Width").toInt(),
                                        kit.getWindowProperty(u"WinRTF", u"Height").toInt());
  kit.setProperty(u"WinRTF", u"btnClose", u"Col", layout.closeButton.x());
  kit.setProperty(u"WinRTF", u"btnMin", u"Col", layout.minimizeButton.x());
  kit.setProperty(u"WinRTF", u"EditRTF", u"Width", layout.editor.width());
  kit.setProperty(u"WinRTF", u"EditRTF", u"Height", layout.editor.height());
  kit.setProperty(u"WinRTF", u"LblTit", u"Width", layout.title.width());
}

void startWindowMove(AppState& state) {
  QWidget* window = QApplication::activeWindow();
  if (!window) window = state.kit.window(u"WinRTF");
  if (window && window->windowHandle()) window->windowHandle()->startSystemMove();
}

void closeAction(AppState& state) {
  if (!settleChanges(state)) return;
  state.kit.doMethod(state.kit.contextWindow(), u"Release");
}

void minimizeAction(AppState& state) { state.kit.doMethod(u"WinRTF", u"Minimize"); }

void openWebAction(AppState& state) { state.kit.openAddress(QString::fromStdString(state.window.webAddress)); }

void returnFocus(AppState& state) {
  if (state.hooks.returnFocus) {
    state.hooks.returnFocus();
  } else if (state.editor) {
    state.editor->setFocus(Qt::OtherFocusReason);
    if (!state.editor->viewHeld()) state.editor->ensureCursorVisible();
  }
}

}  // namespace app
