#pragma once

#include "documentstate.h"
#include "kit.h"
#include "pagekind.h"
#include "readresult.h"
#include "settings.h"
#include "textencoding.h"
#include "windowsettings.h"

#include <optional>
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
  /// What the document's file said of itself: a plain text's encoding (none for other formats),
  /// a book's title and author; and whether the status bar shows a note about its reading.
  std::optional<codec::TextEncoding> documentEncoding;
  readers::BookInfo documentBook;
  bool readingNoteShown = false;
};

}  // namespace app
