// The real program, started as a user starts it, that ends as soon as its first frame is on the
// screen. The start-up benchmark runs it as a child process, with the default document beside it.
#include "firstframe.h"
#include "startup.h"

#include <cstdlib>

namespace {
void watchFirstFrame() { FirstFrameExit::watchApplication(); }
}  // namespace
Q_COREAPP_STARTUP_FUNCTION(watchFirstFrame)

int main(int argc, char** argv) {
  app::StartupOptions options;
  if (const char* lock = std::getenv("LECTOREL_BENCH_LOCK_FOLDER")) options.lockFolder = lock;
  return app::runLectorel(argc, argv, std::move(options));
}
