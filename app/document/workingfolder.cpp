/*
 * Gives its object one private folder that is made on demand and deleted by the destructor. path_
 * is the whole state: empty means there is no folder to reuse or remove.
 */
#include "workingfolder.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <stdlib.h>

namespace app {

namespace {

// mkdtemp makes the folder readable, writable and searchable by its owner alone.
phonepage::FileStatus makeIn(const std::string& parent, std::string& made) {
  // mkdtemp overwrites the six X's in place, so it needs a writable string of our own.
  std::string pattern = parent + "/lectorel-XXXXXX";
  errno = 0;
  if (::mkdtemp(pattern.data()) == nullptr) return phonepage::FileStatus::failure(parent, errno);
  made = pattern;
  return phonepage::FileStatus::success(made);
}

std::string temporaryFolder() {
  std::error_code error;
  const std::filesystem::path temp = std::filesystem::temp_directory_path(error);
  return error ? std::string("/tmp") : temp.string();
}

}  // namespace

WorkingFolder::~WorkingFolder() { remove(); }

phonepage::FileStatus WorkingFolder::ensure() {
  std::error_code error;
  // A folder deleted from outside while the program runs fails this test and is made anew.
  if (!path_.empty() && std::filesystem::is_directory(path_, error))
    return phonepage::FileStatus::success(path_);
  path_.clear();
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  // makeIn sets path_ only on success, so a failure here leaves it empty for the second try in the
  // temporary folder.
  if (runtime && *runtime)
    if (phonepage::FileStatus made = makeIn(runtime, path_); made) return made;
  return makeIn(temporaryFolder(), path_);
}

void WorkingFolder::remove() {
  if (path_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
  path_.clear();
}

}  // namespace app
