#pragma once

#include "commandhooks.h"
#include "kit.h"
#include "settings.h"
#include "workingfolder.h"

class RichEdit;

namespace app {

/// Everything the handlers share: the settings, the toolkit, the editor and the commands.
struct AppState {
  Settings settings;
  tk::Kit kit;
  RichEdit* HED = nullptr;
  CommandHooks hooks;
  WorkingFolder work;
};

}  // namespace app
