/*
 * Stages bytes in a temporary file and puts it in the target's place on commit. fd_ carries the
 * state: while it is open the write is waiting, and at -1 it has failed, been committed or been
 * moved from. temporary_ names the file that abandon still has to remove, so it is emptied
 * whenever there is none. Failures go into status_, which commit returns.
 */
#include "stagedwrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <utility>

namespace files {
namespace {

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
      // An interrupted write took nothing, so the same bytes are tried again. For other errors
      // errno is left for the caller.
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// A name no other writer in this or another process picks at the same time.
int createTemporary(const std::string& target, const std::string& folder, std::string& tempPath) {
  static std::atomic<unsigned> counter{0};
  const std::string stem = (folder.empty() ? folderOf(target) : folder) + "/." + fileNameOf(target) +
                           ".tmp-" + std::to_string(::getpid()) + "-";
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempPath = stem + std::to_string(counter.fetch_add(1));
    const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  // After 100 taken names errno is still EEXIST, which the constructor reports.
  return -1;
}

}  // namespace

StagedWrite::StagedWrite(const std::string& path, std::string_view bytes, const std::string& folder)
    : status_(FileStatus::success(path)), target_(resolvedTarget(path)) {
  fd_ = createTemporary(target_, folder, temporary_);
  if (fd_ < 0) {
    status_ = FileStatus::failure(path, errno);
    // No file was made here, and the last name tried may belong to another writer, so abandon must
    // not unlink it.
    temporary_.clear();
    return;
  }
  struct stat old {};
  const bool keepMode = ::stat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  int error = 0;
  if (keepMode && ::fchmod(fd_, old.st_mode & 07777) != 0) error = errno;
  if (error == 0 && !writeAll(fd_, bytes)) error = errno;
  if (error != 0) {
    abandon();
    status_ = FileStatus::failure(path, error);
  }
}

void StagedWrite::append(std::string_view bytes) {
  if (fd_ < 0 || writeAll(fd_, bytes)) return;
  // Saved first, as close and unlink in abandon may change errno.
  const int error = errno;
  abandon();
  status_ = FileStatus::failure(status_.path, error);
}

// A plain move would leave the descriptor in both objects. The exchange leaves `other` with
// neither descriptor nor name, so its destructor touches no file.
StagedWrite::StagedWrite(StagedWrite&& other) noexcept
    : status_(std::move(other.status_)),
      target_(std::move(other.target_)),
      temporary_(std::exchange(other.temporary_, {})),
      fd_(std::exchange(other.fd_, -1)) {}

StagedWrite& StagedWrite::operator=(StagedWrite&& other) noexcept {
  if (this != &other) {
    // The write held so far is given up, as on destruction, before its members are overwritten.
    abandon();
    status_ = std::move(other.status_);
    target_ = std::move(other.target_);
    temporary_ = std::exchange(other.temporary_, {});
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

StagedWrite::~StagedWrite() { abandon(); }

// Descriptor and name are tested separately, because commit calls this with the descriptor already
// closed. Both are reset, so a second call does nothing.
void StagedWrite::abandon() {
  if (fd_ >= 0) ::close(fd_);
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  fd_ = -1;
  temporary_.clear();
}

FileStatus StagedWrite::commit() {
  if (fd_ < 0) return status_;
  int error = 0;
  if (::fsync(fd_) != 0) error = errno;
  // fd_ becomes -1 whatever close returns, so that abandon does not close the same number twice.
  if (::close(std::exchange(fd_, -1)) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temporary_.c_str(), target_.c_str()) != 0) error = errno;
  if (error != 0) {
    abandon();
    status_ = FileStatus::failure(status_.path, error);
    return status_;
  }
  // The rename has used up this name; cleared, it leaves the destructor nothing to unlink.
  temporary_.clear();
  return status_;
}

}  // namespace files
