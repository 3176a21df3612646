#pragma once

#include "dialogs.h"
#include "settings.h"
#include "windowsettings.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class QCoreApplication;
class QTranslator;

namespace app {

struct AppState;

/// The folder of an executable path, in its own case, without a trailing "/".
std::string appFolder(std::string_view exePath);
/// The default document beside the executable.
std::string defaultDocument(std::string_view folder);
/// The user's documents folder; the home folder when there is none.
std::string documentsFolder();
/// Where a new document lives until it is saved: "noname" in the documents folder.
std::string newDocumentPath();
/// Starts both settings afresh and fills what depends on where the program lives: the document
/// is the default document beside the program when it is there, a new document otherwise.
void initSettings(Settings& settings, WindowSettings& window, std::string_view exePath);
/// The full path of the running executable, as the system reports it.
std::string executablePath();

/// Qt's own texts (file dialogs, standard buttons, the editor's menu) and its locale data in
/// Russian, in every locale; the installed translation, owned by the application, or null when it
/// is not there.
QTranslator* loadQtRussian(QCoreApplication& application);

/// What a caller may change about a start: tests give their own dialogs and ending.
struct StartupOptions {
  std::unique_ptr<tk::Dialogs> dialogs;
  /// Runs after the activation, before the message loop.
  std::function<void(AppState&)> afterActivation;
  /// Where the single-instance lock lives; empty: the user's runtime folder.
  std::string lockFolder;
};

/// The program: lock, settings, main window, message loop. Returns the exit code.
int runLectorel(int& argc, char** argv, StartupOptions options = {});

}  // namespace app
