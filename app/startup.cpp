#include "startup.h"

#include "appstate.h"
#include "commandline.h"
#include "commandtexts.h"
#include "documentcommands.h"
#include "endsignals.h"
#include "failurereport.h"
#include "form.h"
#include "guardedapplication.h"
#include "handedfile.h"
#include "handover.h"
#include "handoverserver.h"
#include "instancelock.h"
#include "mainwindow.h"

#include <cstdio>

#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QTimer>
#include <QTranslator>

#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

namespace app {

namespace {

// Told on stderr for a terminal and in a box for the user of the window; the program then ends
// with a failure status.
void reportError(AppState& state, const QString& kind, const QString& description) {
  const QString reason = failureReason(kind, description, russianLocale());
  std::fprintf(stderr, "lectorel: %s%s\n", std::string(commandText(CommandText::Stopped)).c_str(),
               reason.toUtf8().constData());
  state.kit.dialogs().showStopBox(failureText(failureReason(kind, description, true)), failureTitle(), false);
  state.kit.exitProcess(kStoppedStatus);
}

// A second start with a file gives it to the running copy. False: no copy answered.
bool handedOver(const tk::InstanceLock& lock, const std::string& file, int& code) {
  switch (handover::sendPath(handover::socketPath(lock.file()), file)) {
    case handover::Sent::Taken: code = 0; return true;
    case handover::Sent::Refused:
      std::fprintf(stderr, "lectorel: %s\"%s\"\n", std::string(commandText(CommandText::NotTaken)).c_str(),
                   file.c_str());
      code = 1;
      return true;
    case handover::Sent::NoAnswer: break;
  }
  return false;
}

}  // namespace

QTranslator* loadQtRussian(QCoreApplication& application) {
  // Always, not only under a Russian locale: the whole window is Russian, and Qt's dialogs in it
  // should not be the one part in another language. Its locale data too (file types, dates).
  QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
  auto* translator = new QTranslator(&application);
  if (!translator->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"),
                        QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
      !QCoreApplication::installTranslator(translator)) {
    delete translator;
    return nullptr;
  }
  return translator;
}

std::string appFolder(std::string_view exePath) {
  const auto slash = exePath.rfind('/');
  if (slash == std::string_view::npos) return ".";
  return std::string(exePath.substr(0, slash));
}

std::string defaultDocument(std::string_view folder) { return std::string(folder) + "/lectorel.txt"; }

std::string documentsFolder() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents.toStdString();
  return QDir::homePath().toStdString();
}

std::string newDocumentPath() { return documentsFolder() + "/noname"; }

void initSettings(Settings& settings, WindowSettings& window, std::string_view exePath) {
  settings = Settings{};
  window = WindowSettings{};
  window.programFolder = appFolder(exePath);
  // The program's folder is no place of the user's: without the default document there, the
  // window starts with a new document.
  const std::string beside = defaultDocument(window.programFolder);
  std::error_code error;
  window.startDocument = std::filesystem::exists(beside, error) ? beside : newDocumentPath();
}

std::string executablePath() {
  std::error_code error;
  const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : path.string();
}

int runLectorel(int& argc, char** argv, StartupOptions options) {
  // Help and version need neither the lock nor a display.
  if (const CommandLine early = parseCommandLine(argumentsOf(argc, argv), {});
      early.action == CommandLine::Action::Help || early.action == CommandLine::Action::Version)
    return printAnswer(early);
  const std::string exe = executablePath();
  // Before anything else, so that a second start shows no trace of itself but the message.
  const tk::InstanceLock lock = tk::InstanceLock::acquire(
      exe, options.lockFolder.empty() ? tk::InstanceLock::runtimeFolder("lectorel") : options.lockFolder);

  GuardedApplication application(argc, argv);
  // Read once Qt has taken its own options out.
  const CommandLine line = parseCommandLine(argumentsOf(argc, argv), currentFolder());
  if (line.action != CommandLine::Action::Run) return printAnswer(line);
  if (!line.ignored.empty()) std::fputs(ignoredFilesText(line.ignored).c_str(), stderr);
  auto state = std::make_unique<AppState>();
  if (options.dialogs) state->kit.setDialogs(std::move(options.dialogs));
  bool ended = false;
  int status = 0;
  state->kit.setExitHandler([&ended, &status](int code) {
    if (status == 0) status = code;  // a failure stays the program's status
    ended = true;
    QCoreApplication::exit(code);
  });
  application.setErrorReport(
      [&state](const QString& kind, const QString& description) { reportError(*state, kind, description); });

  if (lock.state() == tk::InstanceLock::State::HeldElsewhere) {
    if (int code = 0; line.file && handedOver(lock, *line.file, code)) return code;
    state->kit.dialogs().showStopBox(QStringLiteral("Программа уже запущена"),
                                     QString::fromStdString(Settings{}.productName));
    return 0;
  }
  initSettings(state->settings, state->window, exe);
  // Qt's own texts show only in menus and dialogs the user opens later, not in the first frame.
  QTimer::singleShot(0, &application, [&application] { loadQtRussian(application); });
  // Asked to end by the system, the program ends as its window does, minus the question: the
  // hand-over server takes its socket with it.
  const EndSignals endSignals([&state] { state->kit.exitProcess(0); });

  std::unique_ptr<MainWindow> window;
  // Listening before the window is made: a second start, a file manager's opening of several
  // files at once, need not wait for the window. Files handed meanwhile open once it is there.
  std::vector<std::string> handedEarly;
  bool windowReady = false;
  std::unique_ptr<HandOverServer> handOver;
  if (lock.state() == tk::InstanceLock::State::Acquired) {
    handOver =
        std::make_unique<HandOverServer>([&state, &handedEarly, &windowReady](const std::string& path) {
          if (windowReady)
            openHandedFile(*state, path);
          else
            handedEarly.push_back(path);
        });
    handOver->listen(handover::socketPath(lock.file()));
  }
  try {
    window = std::make_unique<MainWindow>(*state, line.file);
    window->activate();
    windowReady = true;
    for (const std::string& path : std::exchange(handedEarly, {}))
      if (!ended) openHandedFile(*state, path);
    if (options.afterActivation && !ended) options.afterActivation(*state);
    if (!ended) application.exec();
  } catch (const std::exception& error) {
    reportError(*state, GuardedApplication::currentExceptionKind(), QString::fromLocal8Bit(error.what()));
  } catch (...) {
    reportError(*state, GuardedApplication::currentExceptionKind(), QString());
  }
  return status;
}

}  // namespace app
