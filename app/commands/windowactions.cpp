/*
 * Exits with code 0, but only once settleChanges agrees.
 */
#include "windowactions.h"

#include "appstate.h"
#include "documentcommands.h"

namespace app {

void closeAction(AppState& state) {
  if (!settleChanges(state)) return;
  state.kit.exitProcess(0);
}

}  // namespace app
