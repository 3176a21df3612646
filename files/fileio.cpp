#include "fileio.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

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
      if (errno == EINTR) continue;
      return false;
    }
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
    const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

FileStatus FileStatus::failure(const std::string& path, int error) {
  if (error == 0) error = EIO;
  return FileStatus{path, error, std::strerror(error)};
}

FileContents readWholeFile(const std::string& path) {
  FileContents result;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    result.status = FileStatus::failure(path, errno);
    return result;
  }
  // The bytes go straight into the string, as many as the file's size says; a file that has
  // no size (as those of /proc) or grows meanwhile is read on in pieces.
  struct stat info {};
  std::size_t got = 0;
  if (::fstat(fd, &info) == 0 && info.st_size > 0)
    result.bytes.resize(static_cast<std::size_t>(info.st_size));
  char buffer[1 << 16];
  for (;;) {
    const bool inPlace = got < result.bytes.size();
    char* const into = inPlace ? result.bytes.data() + got : buffer;
    const std::size_t room = inPlace ? result.bytes.size() - got : sizeof buffer;
    const ssize_t n = ::read(fd, into, room);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      result.bytes.clear();
      result.status = FileStatus::failure(path, error);
      return result;
    }
    if (!inPlace) result.bytes.append(buffer, static_cast<std::size_t>(n));
    got += static_cast<std::size_t>(n);
  }
  result.bytes.resize(got);  // a file that shrank meanwhile
  ::close(fd);
  result.status = FileStatus::success(path);
  return result;
}

FileStatus writeFileAtomically(const std::string& path, std::string_view bytes) {
  const std::string target = resolvedTarget(path);
  std::string tempPath;
  const int fd = createTemporary(target, tempPath);
  if (fd < 0) return FileStatus::failure(path, errno);

  struct stat old {};
  const bool keepMode = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  int error = 0;
  if (keepMode && ::fchmod(fd, old.st_mode & 07777) != 0) error = errno;
  if (error == 0 && !writeAll(fd, bytes)) error = errno;
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(tempPath.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(tempPath.c_str());
    return FileStatus::failure(path, error);
  }
  return FileStatus::success(path);
}

}  // namespace files
