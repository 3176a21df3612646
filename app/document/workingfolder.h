#pragma once

#include "fileio.h"

#include <string>
#include <string_view>

namespace app {

/// A folder of this running copy alone (mode 0700, under the user's runtime folder or the
/// system's temporary folder) for the working RTF file; made at first use, gone with the program.
class WorkingFolder {
public:
  WorkingFolder() = default;
  ~WorkingFolder();
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;

  /// Makes the folder unless it is there; a failure names the folder it was to be made in.
  phonepage::FileStatus ensure();
  /// The folder's full path; empty until ensure() made it.
  const std::string& path() const { return path_; }
  /// The full path of a file in the folder.
  std::string file(std::string_view name) const { return path_ + "/" + std::string(name); }
  /// Removes the folder with everything in it; the next ensure() makes a new one.
  void remove();

  /// The working RTF file's name inside the folder.
  static constexpr std::string_view kWorkingFile = "tmp.rtf";

private:
  std::string path_;
};

}  // namespace app
