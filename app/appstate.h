#pragma once

#include "commandhooks.h"
#include "kit.h"
#include "pagekind.h"
#include "settings.h"
#include "windowsettings.h"

class RichEdit;

namespace app {

/// Everything the handlers share: the page and window settings, the toolkit, the editor and the test stand-ins for commands.
struct AppState {
  Settings settings;
  WindowSettings window;
  tk::Kit kit;
  RichEdit* editor = nullptr;
  /// The kind of page Save writes.
  phonepage::PageKind pageKind = phonepage::PageKind::Classic;
  CommandHooks hooks;
};

}  // namespace app
