/*
 * Collects pieces in a temporary file beside the target and puts it in place with a rename. The
 * constructor resolves a link, creates the temporary and copies the permission bits of an existing
 * regular file; append adds to it; commit flushes, closes and renames. Errors are kept until
 * commit, and the first one turns later appends into no-ops. Destruction without a commit closes
 * and removes the temporary.
 */
#include "atomicfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>

namespace files {
namespace {

// The temporary has to share the target's folder, since rename does not cross file systems.
// "a.txt" gives "." and "/a.txt" gives "/".
std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string fileNameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Writing through a link must replace the file it points to, not the link.
std::string resolvedTarget(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
  char* real = ::realpath(path.c_str(), nullptr);
  if (real == nullptr) return path;
  std::string target(real);
  std::free(real);
  return target;
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A write may take only part of the bytes; the rest goes in the next round.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// A name no other writer in this or another process picks at the same time.
int createTemporary(const std::string& target, std::string& tempPath) {
  static std::atomic<unsigned> counter{0};
  const std::string stem =
      folderOf(target) + "/." + fileNameOf(target) + ".tmp-" + std::to_string(::getpid()) + "-";
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempPath = stem + std::to_string(counter.fetch_add(1));
    // O_EXCL refuses a name that exists, and only that refusal leads to another number.
    const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

AtomicFile::AtomicFile(const std::string& path) : path_(path), target_(resolvedTarget(path)) {
  fd_ = createTemporary(target_, tempPath_);
  if (fd_ < 0) {
    openError_ = errno;
    return;
  }
  struct stat old {};
  const bool keepMode = ::stat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  // The mode given to open is cut by the umask; fchmod sets the bits exactly.
  if (keepMode && ::fchmod(fd_, old.st_mode & 07777) != 0) error_ = errno;
}

AtomicFile::~AtomicFile() {
  if (fd_ < 0) return;
  ::close(fd_);
  ::unlink(tempPath_.c_str());
}

void AtomicFile::append(std::string_view bytes) {
  if (fd_ >= 0 && error_ == 0 && !writeAll(fd_, bytes)) error_ = errno;
}

FileStatus AtomicFile::commit() {
  if (fd_ < 0) return FileStatus::failure(path_, openError_);
  int error = error_;
  // The bytes must be on disk before the target's name points to them.
  if (error == 0 && ::fsync(fd_) != 0) error = errno;
  if (::close(fd_) != 0 && error == 0) error = errno;
  // From here the destructor does nothing, so a failed commit removes the temporary itself.
  fd_ = -1;
  if (error == 0 && ::rename(tempPath_.c_str(), target_.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(tempPath_.c_str());
    return FileStatus::failure(path_, error);
  }
  return FileStatus::success(path_);
}

}  // namespace files
