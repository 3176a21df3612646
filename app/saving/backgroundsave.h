#pragma once

#include "fileio.h"

#include <QObject>

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <thread>

namespace app {

struct AppState;

/// Builds and writes one file at a time on a thread of its own, so that a novel's book or page
/// is made, compressed and flushed to disk while the window answers; how the write ended is
/// told on the window's thread.
class BackgroundSave : public QObject {
  Q_OBJECT

public:
  /// Makes the file's bytes and writes them; runs on the other thread, so it touches nothing of
  /// the window's, only what it was given.
  using Write = std::function<files::FileStatus()>;
  /// How the write ended, on the window's thread.
  using Done = std::function<void(const files::FileStatus&)>;

  explicit BackgroundSave(QObject* owner);
  /// Waits for a write under way, so that its file is complete; its end is not told any more.
  ~BackgroundSave() override;

  /// Starts `write` once a write under way has ended and been told; `done` follows when it ends.
  /// `path` names the file should the memory run out while it is made.
  void start(std::string path, Write write, Done done);
  bool running() const { return worker_.joinable(); }
  /// Waits for a write under way and tells its end now. True when the last write ended well
  /// (or there was none). An exception the write threw is thrown here, on the window's thread.
  bool finish();

private:
  void ended(std::uint64_t serial);

  std::thread worker_;
  std::uint64_t serial_ = 0;
  // Set by the other thread before it ends; read on the window's once it has been joined.
  files::FileStatus status_;
  std::exception_ptr error_;
  Done done_;
  bool lastSucceeded_ = true;
};

/// The window's background save, made at its first use.
BackgroundSave& backgroundSave(AppState& state);
/// Whether a save is still being written.
bool saving(const AppState& state);
/// Waits for a save being written and tells its end, as a second save, another document or
/// the window's end must before they go on. True when the last save ended well.
bool finishSaving(AppState& state);

}  // namespace app
