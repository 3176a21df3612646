// Starts the program with dialogs that print instead of showing. LECTOREL_PROBE_MODE:
// "exit" (default) ends after the activation, "hold" keeps running, "throw" fails in an event,
// "startfail" fails during the start,
// "document" prints the document shown and ends, "watch" prints it now and whenever it changes.
#include "appstate.h"
#include "richedit.h"
#include "startup.h"

#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

class PrintingDialogs : public tk::Dialogs {
public:
  void showStopBox(const QString& text, const QString& title, bool) override {
    std::printf("MSGSTOP|%s|%s\n", title.toUtf8().constData(), text.toUtf8().constData());
    std::fflush(stdout);
  }
  tk::Answer askYesNoCancel(const QString&, const QString&) override { return tk::Answer::No; }
  tk::Answer askYesNo(const QString&, const QString&) override { return tk::Answer::No; }
  QString chooseFileToOpen(const std::vector<tk::FileFilter>&, const QString&, const QStringList&) override {
    return {};
  }
  QString chooseFileToSave(const std::vector<tk::FileFilter>&, const QString&, const QString&, bool,
                           const QString&) override {
    return {};
  }
  bool openAddress(const QString&) override { return true; }
};

// The document as the window shows it: its path and its text, each line end as a backslash and "n".
void printDocument(app::AppState& state) {
  static std::string last;
  QString text = state.editor ? state.editor->toPlainText() : QString();
  text.replace(QChar(u'\n'), QStringLiteral("\\n"));
  const std::string line = "DOCUMENT|" + state.documentPath + "|" + text.toStdString() + "\n";
  if (line == last) return;
  last = line;
  std::fputs(line.c_str(), stdout);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  const char* mode = std::getenv("LECTOREL_PROBE_MODE");
  const std::string how = mode ? mode : "exit";
  app::StartupOptions options;
  options.dialogs = std::make_unique<PrintingDialogs>();
  options.afterActivation = [how](app::AppState& state) {
    std::printf("STARTED|%s|%s\n", state.window.programFolder.c_str(), state.documentPath.c_str());
    std::fflush(stdout);
    if (how == "document" || how == "watch") printDocument(state);
    if (how == "watch" && state.editor)
      // Once the opening that changed the text has also named the document.
      QObject::connect(state.editor, &QTextEdit::textChanged, state.editor,
                       [&state] { QTimer::singleShot(0, state.editor, [&state] { printDocument(state); }); });
    if (how == "hold") std::printf("HOLDING\n");
    std::fflush(stdout);
    if (how == "startfail") throw std::runtime_error("no window today");
    if (how == "throw")
      QTimer::singleShot(0, [] { throw std::out_of_range("index outside a list"); });
    else if (how != "hold" && how != "watch")
      state.kit.exitProcess(0);
  };
  return app::runLectorel(argc, argv, std::move(options));
}
