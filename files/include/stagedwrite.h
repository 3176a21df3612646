#pragma once

#include <string>
#include <string_view>

#include "fileio.h"

namespace files {

/// The bytes of a crash-safe write in a temporary file beside their target, not yet in its place.
class StagedWrite {
public:
  /// Writes `bytes` to a new temporary file in the folder of `path` (of a link, of the file it
  /// points to), or in `folder` when one is given, which must be on the same file system; with
  /// the permission bits of an existing target. status() tells how it went.
  StagedWrite(const std::string& path, std::string_view bytes, const std::string& folder = {});
  StagedWrite(StagedWrite&& other) noexcept;
  StagedWrite& operator=(StagedWrite&& other) noexcept;
  StagedWrite(const StagedWrite&) = delete;
  StagedWrite& operator=(const StagedWrite&) = delete;
  /// A write never committed leaves the target as it was and its temporary removed.
  ~StagedWrite();

  /// Writes the next piece after those already staged, for a file made as it is written; after
  /// a failure the pieces are dropped and status() and commit() tell it.
  void append(std::string_view bytes);

  /// Success while the bytes wait in the temporary; the failure that ended the write otherwise.
  const FileStatus& status() const { return status_; }

  /// Flushes the temporary to disk and renames it over the target, so that the target is either
  /// replaced whole or left as it was. Gives the failure of the staging if it failed; a second
  /// commit changes nothing.
  FileStatus commit();

private:
  void abandon();

  FileStatus status_;
  std::string target_;
  std::string temporary_;
  int fd_ = -1;
};

}  // namespace files
