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
  return StagedWrite(path, bytes).commit();
}

}  // namespace files
