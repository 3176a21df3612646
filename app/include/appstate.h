#pragma once

#include "documentstate.h"
#include "kit.h"
#include "pagekind.h"
#include "settings.h"
#include "windowsettings.h"

#include <string>

class RichEdit;

namespace app {

class MainWindow;

/// Everything the commands share: the page and window settings, the system's dialogs, the main
/// window and its editor while they exist, and the kind of page Save writes.
struct AppState {
  Settings settings;
  WindowSettings window;
  tk::Kit kit;
  /// The document shown: where it was read from or last saved to, or where a new one will go.
  std::string documentPath;
  /// What goes with the document shown: where its text came from, its book's details.
  DocumentState document;
  MainWindow* mainWindow = nullptr;
  RichEdit* editor = nullptr;
  phonepage::PageKind pageKind = phonepage::PageKind::Classic;
};

}  // namespace app
