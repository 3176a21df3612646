#pragma once

#include <string>
#include <string_view>

#include "fileio.h"

namespace files {

/// A file written in pieces that replaces its target whole or not at all, as
/// writeFileAtomically does: the pieces go to a temporary file in the same folder, which commit
/// flushes to disk and renames over the target; a file never committed leaves no trace.
class AtomicFile {
public:
  explicit AtomicFile(const std::string& path);
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  /// Writes the next piece; after a failure the pieces are dropped and commit reports it.
  void append(std::string_view bytes);

  /// Replaces the target with what was written, or says why not. Call once.
  FileStatus commit();

private:
  std::string path_;    // as given, for the status
  std::string target_;  // the file a link points to
  std::string tempPath_;
  int fd_ = -1;
  int openError_ = 0;  // why the temporary could not be made
  int error_ = 0;      // the first failure since
};

}  // namespace files
