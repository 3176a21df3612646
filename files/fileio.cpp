#include "fileio.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "stagedwrite.h"

namespace files {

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
  struct stat info {};
  if (::fstat(fd, &info) == 0 && info.st_size > 0) {
    result.bytes.reserve(static_cast<std::size_t>(info.st_size));
  }
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      const int error = errno;
      ::close(fd);
      result.bytes.clear();
      result.status = FileStatus::failure(path, error);
      return result;
    }
    result.bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  result.status = FileStatus::success(path);
  return result;
}

FileStatus writeFileAtomically(const std::string& path, std::string_view bytes) {
  return StagedWrite(path, bytes).commit();
}

}  // namespace files
