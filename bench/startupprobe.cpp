// The real program, started as a user starts it, that ends as soon as its first frame with the
// default document is on the screen. The start-up benchmark runs it as a child process.
#include "firstframe.h"
#include "startup.h"

#include <QApplication>

#include <cstdlib>
#include <memory>

int main(int argc, char** argv) {
  app::StartupOptions options;
  if (const char* lock = std::getenv("LECTOREL_BENCH_LOCK_FOLDER")) options.lockFolder = lock;
  std::unique_ptr<FirstFrameExit> exit;
  options.afterActivation = [&exit](app::AppState&) {
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window->isVisible()) exit = std::make_unique<FirstFrameExit>(window);
  };
  return app::runLectorel(argc, argv, std::move(options));
}
