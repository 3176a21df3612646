/*
 * Answers the questions asked about a document's path before it is opened or saved, and moves a
 * finished working file into place. File operations report through FileStatus with the path
 * concerned and an errno value, while the size query reports trouble as no value. The working file
 * is written under a private name first and then published by a rename.
 */
#include "documentpath.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace docpath {

namespace {

phonepage::FileStatus failure(const std::string& path, int error) {
  // A failure without an errno value becomes EIO, because 0 is what the successes here carry.
  if (error == 0) error = EIO;
  return {path, error, std::strerror(error)};
}

}  // namespace

// The last three characters are compared exactly: "a.htm" matches, "a.html" and "a.HTM" do not.
bool isPagePath(std::string_view path) { return path.size() >= 3 && path.substr(path.size() - 3) == "htm"; }

FolderAndName splitDocumentPath(std::string_view path) {
  const auto slash = path.rfind('/');
  if (slash == std::string_view::npos) return {std::string(), std::string(path)};
  return {std::string(path.substr(0, slash)), std::string(path.substr(slash + 1))};
}

std::string withExtensionDot(std::string path) {
  const auto slash = path.rfind('/');
  // Only the part after the last slash is searched, so a dot in a folder does not count:
  // "/a.b/page" becomes "/a.b/page.", while "/a/page.txt" stays.
  const std::string_view name = std::string_view(path).substr(slash == std::string::npos ? 0 : slash + 1);
  if (!name.empty() && name.find('.') == std::string_view::npos) path += '.';
  return path;
}

std::string absoluteInCurrentDirectory(std::string_view name) {
  std::error_code error;
  const std::filesystem::path here = std::filesystem::current_path(error);
  if (error) return std::string(name);
  return (here / std::filesystem::path(name)).string();
}

phonepage::FileStatus probeReadable(const std::string& path) {
  errno = 0;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return failure(path, errno);
  errno = 0;
  // Opening a folder for reading can succeed and only the read fails, hence the trial byte. An
  // empty file gives EOF without an error and so counts as readable.
  std::fgetc(file);
  const bool failed = std::ferror(file) != 0;
  // Kept before fclose, which may change errno.
  const int error = errno;
  std::fclose(file);
  if (failed) return failure(path, error);
  return {path, 0, {}};
}

std::optional<std::uintmax_t> regularFileSize(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return std::nullopt;
  return size;
}

std::string privateWorkingFile() {
  // The process id keeps two running copies from writing the same file.
  return std::string(kWorkingFile) + "." + std::to_string(::getpid()) + ".part";
}

phonepage::FileStatus publishWorkingFile(const std::string& privateFile) {
  std::error_code error;
  // Both names lie in one folder, so the rename replaces the old file in one step.
  std::filesystem::rename(privateFile, std::string(kWorkingFile), error);
  if (!error) return {std::string(kWorkingFile), 0, {}};
  std::error_code ignored;
  std::filesystem::remove(privateFile, ignored);
  return failure(absoluteInCurrentDirectory(kWorkingFile), error.value());
}

}  // namespace docpath
