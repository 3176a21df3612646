/*
 * Lets one process at a time hold a lock on a file named after an executable's path. runtimeFolder
 * finds a folder closed to other users, and acquire opens the file there and tries the lock
 * without waiting. The lock lives as long as the open descriptor, so the object must be kept while
 * the lock is needed; moving it hands the descriptor on.
 */
#include "instancelock.h"

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tk {

namespace {

// File names are limited to 255 bytes; long paths keep their tail and gain a hash.
constexpr std::size_t kMaxName = 200;

}  // namespace

InstanceLock::InstanceLock(InstanceLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      state_(std::exchange(other.state_, State::Unavailable)),
      file_(std::move(other.file_)) {}

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept {
  if (this != &other) {
    // Closing gives up the lock held so far before the other one is taken over.
    if (fd_ >= 0) close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    state_ = std::exchange(other.state_, State::Unavailable);
    file_ = std::move(other.file_);
  }
  return *this;
}

InstanceLock::~InstanceLock() {
  if (fd_ >= 0) close(fd_);
}

std::string InstanceLock::lockName(std::string_view exePath) {
  std::string name(exePath);
  for (char& c : name)
    if (c == '/') c = '_';
  // A path of 250 bytes becomes the hash's digits plus its last 200 bytes; one of exactly 200
  // stays whole.
  if (name.size() > kMaxName) {
    const auto hash = std::hash<std::string>{}(name);
    name = std::to_string(hash) + name.substr(name.size() - kMaxName);
  }
  return name;
}

bool InstanceLock::privateFolder(const std::string& folder) {
  struct stat st {};
  // lstat does not follow a link, so a link to a folder fails the S_ISDIR test.
  if (lstat(folder.c_str(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) && st.st_uid == getuid() && (st.st_mode & 0077) == 0;
}

std::string InstanceLock::runtimeFolder(std::string_view prefix) {
  if (const char* xdg = std::getenv("XDG_RUNTIME_DIR"); xdg && *xdg && privateFolder(xdg)) return xdg;
  const char* tmp = std::getenv("TMPDIR");
  std::string folder =
      std::string(tmp && *tmp ? tmp : "/tmp") + "/" + std::string(prefix) + "-" + std::to_string(getuid());
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return {};
  // A folder someone else made in our name must not hold our lock.
  return privateFolder(folder) ? folder : std::string{};
}

InstanceLock InstanceLock::acquire(std::string_view exePath, const std::string& folder) {
  InstanceLock lock;
  if (folder.empty()) return lock;
  lock.file_ = folder + "/" + lockName(exePath);
  // Close-on-exec: a program we start (the browser) must not inherit and keep our lock.
  lock.fd_ = open(lock.file_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (lock.fd_ < 0) return lock;
  // LOCK_NB makes a held lock fail at once with EWOULDBLOCK; other errors leave the state
  // Unavailable.
  if (flock(lock.fd_, LOCK_EX | LOCK_NB) == 0) {
    lock.state_ = State::Acquired;
  } else if (errno == EWOULDBLOCK) {
    lock.state_ = State::HeldElsewhere;
    close(std::exchange(lock.fd_, -1));
  } else {
    close(std::exchange(lock.fd_, -1));
  }
  return lock;
}

}  // namespace tk
