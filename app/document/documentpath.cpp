/*
 * Splits and completes document paths as plain text, and asks the file system about them, giving
 * failures back as return values. The functions share no state. What they learn from the disk
 * holds only for the moment of the call, so a later open or write still has to handle its own
 * failure.
 */
#include "documentpath.h"

#include "pagewriter.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace docpath {

FolderAndName splitDocumentPath(std::string_view path) {
  const auto slash = path.rfind('/');
  if (slash == std::string_view::npos) return {std::string(), std::string(path)};
  return {std::string(path.substr(0, slash)), std::string(path.substr(slash + 1))};
}

std::string withExtensionDot(std::string path) {
  const auto slash = path.rfind('/');
  // Only the part after the last slash is searched: "/my.dir/story" becomes "/my.dir/story.",
  // while "/my.dir/" has an empty name and stays.
  const std::string_view name = std::string_view(path).substr(slash == std::string::npos ? 0 : slash + 1);
  if (!name.empty() && name.find('.') == std::string_view::npos) path += '.';
  return path;
}

files::FileStatus probeReadable(const std::string& path) {
  errno = 0;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return files::FileStatus::failure(path, errno);
  errno = 0;
  // Opening a folder for reading can succeed, so a byte is tried; an empty file merely reaches its
  // end, which ferror does not count.
  std::fgetc(file);
  const bool failed = std::ferror(file) != 0;
  // Kept before fclose, which may change errno.
  const int error = errno;
  std::fclose(file);
  if (failed) return files::FileStatus::failure(path, error);
  return files::FileStatus::success(path);
}

std::optional<std::uintmax_t> regularFileSize(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) return std::nullopt;
  return size;
}

std::string suggestedPageName(std::string_view documentName) { return phonepage::pagePath(documentName); }

bool mayWriteIn(const std::string& folder) {
  std::error_code error;
  return std::filesystem::is_directory(folder, error) && ::access(folder.c_str(), W_OK) == 0;
}

bool replacesAnotherFile(const std::string& page, const std::string& document) {
  std::error_code error;
  const std::filesystem::file_status there = std::filesystem::status(page, error);
  if (error || !std::filesystem::exists(there) || std::filesystem::is_directory(there)) return false;
  // A document that is gone, or never was (a new one), is no file of this page.
  return !std::filesystem::equivalent(page, document, error);
}

}  // namespace docpath
