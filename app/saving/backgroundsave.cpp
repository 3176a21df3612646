/*
 * Runs a write on a thread of its own and tells its end on the thread that owns the object.
 * start() settles the previous write through finish(), then launches the next; the thread leaves
 * its result in status_ or error_ and queues ended(). The queued call and finish() meet in
 * ended(), which joins the thread before reading either field.
 */
#include "backgroundsave.h"

#include "appstate.h"
#include "richedit.h"

#include <cerrno>
#include <new>
#include <utility>

namespace app {

BackgroundSave::BackgroundSave(QObject* owner) : QObject(owner) {}

BackgroundSave::~BackgroundSave() {
  // Destroying a std::thread that is still joinable would terminate the program.
  if (worker_.joinable()) worker_.join();
}

void BackgroundSave::start(std::string path, Write write, Done done) {
  // When the earlier write threw, its exception leaves from here and the new write is not started.
  finish();
  done_ = std::move(done);
  const std::uint64_t serial = ++serial_;
  worker_ = std::thread([this, serial, path = std::move(path), write = std::move(write)] {
    try {
      status_ = write();
    } catch (const std::bad_alloc&) {
      status_ = files::FileStatus::failure(path, ENOMEM);
    } catch (...) {
      // Anything else is the window's to report, as if the save had run there.
      error_ = std::current_exception();
    }
    QMetaObject::invokeMethod(
        this, [this, serial] { ended(serial); }, Qt::QueuedConnection);
  });
}

bool BackgroundSave::finish() {
  ended(serial_);
  return lastSucceeded_;
}

// Once start() has settled write 1 and launched write 2, the queued ended(1) finds serial_ at 2
// and returns; without that test it would block the window on write 2.
void BackgroundSave::ended(std::uint64_t serial) {
  // The end of a write already told by finish(), or of one before it, arrives late.
  if (serial != serial_ || !worker_.joinable()) return;
  worker_.join();
  if (error_) {
    done_ = {};
    lastSucceeded_ = false;
    std::rethrow_exception(std::exchange(error_, nullptr));
  }
  lastSucceeded_ = status_.ok();
  // Telling the end may start another save.
  const Done done = std::exchange(done_, {});
  const files::FileStatus status = std::move(status_);
  if (done) done(status);
}

BackgroundSave& backgroundSave(AppState& state) {
  auto* save = state.editor->findChild<BackgroundSave*>(QString(), Qt::FindDirectChildrenOnly);
  return save ? *save : *new BackgroundSave(state.editor);
}

bool saving(const AppState& state) {
  const auto* save = state.editor
                         ? state.editor->findChild<BackgroundSave*>(QString(), Qt::FindDirectChildrenOnly)
                         : nullptr;
  return save && save->running();
}

bool finishSaving(AppState& state) {
  if (!state.editor) return true;
  auto* save = state.editor->findChild<BackgroundSave*>(QString(), Qt::FindDirectChildrenOnly);
  return !save || save->finish();
}

}  // namespace app
