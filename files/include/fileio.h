#pragma once

#include <string>
#include <string_view>

/// Whole-file reading and crash-safe writing, with failures as values.
namespace files {

/// The outcome of one file operation. On failure it names the file and
/// carries the system's reason (its strerror text).
struct FileStatus {
  std::string path;
  int error = 0;       // errno of the failure, 0 on success
  std::string reason;  // strerror(error), empty on success

  bool ok() const { return error == 0; }
  explicit operator bool() const { return ok(); }

  static FileStatus success(const std::string& path) { return FileStatus{path, 0, {}}; }
  /// A failure with the system's error and its text; an error of 0 counts as EIO, so that a
  /// failure never reads as success.
  static FileStatus failure(const std::string& path, int error);
};

/// A file's bytes, or why they could not be read.
struct FileContents {
  std::string bytes;
  FileStatus status;
};

/// Reads a file whole.
FileContents readWholeFile(const std::string& path);

/// Writes a file so that it is either replaced whole or left as it was: the
/// bytes go to a temporary file in the same folder, which is flushed to disk
/// and then renamed over the target; on any failure the temporary is removed.
/// An existing target keeps its permission bits; a symbolic link is followed.
FileStatus writeFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace files
