// Starts the program with dialogs that print instead of showing. LECTOREL_PROBE_MODE:
// "exit" (default) ends after the activation, "hold" keeps running, "throw" fails in an event.
#include "appstate.h"
#include "startup.h"

#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

class PrintingDialogs : public tk::Dialogs {
public:
  void msgStop(const QString& text, const QString& title, bool) override {
    std::printf("MSGSTOP|%s|%s\n", title.toUtf8().constData(), text.toUtf8().constData());
    std::fflush(stdout);
  }
  tk::Answer askYesNoCancel(const QString&, const QString&) override { return tk::Answer::No; }
  QString getFile(const std::vector<tk::FileFilter>&, const QString&) override { return {}; }
  QString putFile(const std::vector<tk::FileFilter>&, const QString&, const QString&, bool,
                  const QString&) override {
    return {};
  }
  bool openAddress(const QString&) override { return true; }
};

}  // namespace

int main(int argc, char** argv) {
  const char* mode = std::getenv("LECTOREL_PROBE_MODE");
  const std::string how = mode ? mode : "exit";
  app::StartupOptions options;
  options.dialogs = std::make_unique<PrintingDialogs>();
  options.afterActivation = [how](app::AppState& state) {
    std::printf("STARTED|%s|%s\n", state.settings.PATHAPP.c_str(), state.settings.CFILEEDIT.c_str());
    std::fflush(stdout);
    if (how == "hold" && state.work.ensure()) std::printf("WORKING|%s\n", state.work.path().c_str());
    std::fflush(stdout);
    if (how == "throw")
      QTimer::singleShot(0, [] { throw std::out_of_range("index outside a list"); });
    else if (how != "hold")
      state.kit.exitProcess(0);
  };
  return app::runLectorel(argc, argv, std::move(options));
}
