// The real program, started as a user starts it, that ends as soon as its first frame with the
// default document is on the screen. The start-up benchmark runs it as a child process.
#include "startup.h"

#include <QApplication>
#include <QWidget>

#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  app::StartupOptions options;
  if (const char* lock = std::getenv("LECTOREL_BENCH_LOCK_FOLDER")) options.lockFolder = lock;
  options.afterActivation = [](app::AppState&) {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window->isVisible()) window->repaint();
    // The frame is drawn; what the process does to end is not part of its start.
    std::_Exit(0);
  };
  return app::runLectorel(argc, argv, std::move(options));
}
