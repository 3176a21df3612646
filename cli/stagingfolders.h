#pragma once

#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace cli {

/// Hidden folders in a batch's output folders, a few to each, that its outputs are staged in
/// before they are renamed into place: ext4 flushes a new file's folder with the file, and with
/// every temporary in the output folder itself each flush waited for that one folder.
class StagingFolders {
public:
  /// `perFolder` of 0 makes none: each output is staged beside its target, as a lone save is.
  explicit StagingFolders(unsigned perFolder);
  StagingFolders(const StagingFolders&) = delete;
  StagingFolders& operator=(const StagingFolders&) = delete;
  /// Removes the folders made, empty by then.
  ~StagingFolders();

  /// The folder to stage the output at `target` in, for the input of `index`; empty to stage it
  /// beside its target: for a link, and where no folder could be made (so that a failure is the
  /// one a lone save meets).
  std::string folderFor(const std::string& target, std::size_t index);

private:
  std::mutex mutex_;
  std::map<std::string, std::vector<std::optional<std::string>>> made_;  // output folder -> its own
  unsigned perFolder_;
};

/// The staging folders of each output folder for a batch of `jobs` conversions: none for one.
unsigned stagingFoldersPerFolder(unsigned jobs);

}  // namespace cli
