#include "windowactions.h"

#include "appstate.h"
#include "documentcommands.h"

namespace app {

void closeAction(AppState& state) {
  if (!settleChanges(state)) return;
  state.kit.exitProcess(0);
}

void openWebAction(AppState& state) {
  state.kit.openAddress(QString::fromStdString(state.window.webAddress));
}

}  // namespace app
