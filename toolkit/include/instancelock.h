#pragma once

#include <string>
#include <string_view>

namespace tk {

/// A lock held for the life of the process, keyed by the executable's full path.
class InstanceLock {
public:
  enum class State { Acquired, HeldElsewhere, Unavailable };

  InstanceLock() = default;
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;
  InstanceLock(InstanceLock&& other) noexcept;
  InstanceLock& operator=(InstanceLock&& other) noexcept;
  ~InstanceLock();

  /// Takes the lock for exePath in folder; an empty folder gives an unavailable lock.
  static InstanceLock acquire(std::string_view exePath, const std::string& folder);

  State state() const { return state_; }
  const std::string& file() const { return file_; }

  /// The lock file's name: the path with every "/" replaced by "_".
  static std::string lockName(std::string_view exePath);
  /// $XDG_RUNTIME_DIR, or a private folder of this user under the temporary folder, named
  /// prefix, "-" and the user's id.
  static std::string runtimeFolder(std::string_view prefix);
  /// A real folder (no link) owned by this user that no one else may enter.
  static bool privateFolder(const std::string& folder);

private:
  int fd_ = -1;
  State state_ = State::Unavailable;
  std::string file_;
};

}  // namespace tk
