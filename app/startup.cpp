#include "startup.h"

#include "appstate.h"
#include "commandwiring.h"
#include "endsignals.h"
#include "form.h"
#include "guardedapplication.h"
#include "instancelock.h"
#include "winrtf.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <filesystem>
#include <system_error>

namespace app {

namespace {

void reportError(AppState& state, const QString& kind, const QString& description) {
  state.kit.dialogs().msgStop(
      QStringLiteral("Error: %1\nDescription: %2").arg(kind, description),
      QStringLiteral("Program Error"), false);
  state.kit.exitProcess(0);
}

}  // namespace

QTranslator* loadQtRussian(QCoreApplication& application) {
  auto* translator = new QTranslator(&application);
  if (!translator->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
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

std::string defaultDocument(std::string_view folder) {
  return std::string(folder) + "/lectorel.txt";
}

void initSettings(Settings& settings, std::string_view exePath) {
  settings = Settings{};
  settings.PATHAPP = appFolder(exePath);
  for (std::size_t row = 0; row < settings.ACOLOR.size(); ++row)
    settings.ACOLORNAME[row] = settings.ACOLOR[row].name;
  settings.CFILEEDIT = defaultDocument(settings.PATHAPP);
}

std::string executablePath() {
  std::error_code error;
  const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : path.string();
}

int runLectorel(int& argc, char** argv, StartupOptions options) {
  const std::string exe = executablePath();
  // Before anything else, so that a second start shows no trace of itself but the message.
  const tk::InstanceLock lock = tk::InstanceLock::acquire(exe, options.lockFolder);

  GuardedApplication application(argc, argv);
  auto state = std::make_unique<AppState>();
  if (options.dialogs) state->kit.setDialogs(std::move(options.dialogs));
  bool ended = false;
  state->kit.setExitHandler([&ended](int code) {
    ended = true;
    QCoreApplication::exit(code);
  });
  application.setErrorReport([&state](const QString& kind, const QString& description) {
    reportError(*state, kind, description);
  });

  if (lock.state() == tk::InstanceLock::State::HeldElsewhere) {
    state->kit.dialogs().msgStop(QStringLiteral("Программа уже запущена"));
    return 0;
  }
  initSettings(state->settings, exe);
  loadQtRussian(application);
  // Asked to end by the system, the program ends as its window does, minus the question.
  const EndSignals endSignals([&state] {
    state->work.remove();
    state->kit.exitProcess(0);
  });

  std::unique_ptr<tk::Form> form;
  try {
    form.reset(WinRtf::define(*state));
    wireCommands(*state, form.get());
    WinRtf::prepare(*state, form.get());
    WinRtf::activate(*state, form.get());
    if (options.afterActivation && !ended) options.afterActivation(*state);
    if (!ended) application.exec();
  } catch (...) {
    reportError(*state, GuardedApplication::currentExceptionKind(), QStringLiteral("during start-up"));
  }
  return 0;
}

}  // namespace app
