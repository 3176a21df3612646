/*
 * Gives each output folder up to a fixed number of staging folders, made on first use, shared by
 * index, and removed by the destructor. One mutex guards the map, so conversions may ask at once.
 */
#include "stagingfolders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace cli {
namespace {

// More folders than this spread the flushes no further on the disks measured.
constexpr unsigned kMostPerFolder = 16;

// "out/a.htm" gives "out", "/a.htm" gives "/" and a bare "a.htm" gives ".".
std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool isLink(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

}  // namespace

unsigned stagingFoldersPerFolder(unsigned jobs) { return jobs > 1 ? std::min(jobs, kMostPerFolder) : 0; }

StagingFolders::StagingFolders(unsigned perFolder) : perFolder_(perFolder) {}

StagingFolders::~StagingFolders() {
  // rmdir removes only an empty folder, so the staged outputs must have been moved out before this
  // runs.
  for (const auto& [folder, own] : made_)
    for (const std::optional<std::string>& staging : own)
      if (staging && !staging->empty()) ::rmdir(staging->c_str());
}

std::string StagingFolders::folderFor(const std::string& target, std::size_t index) {
  // A link's file may be in another folder, or on another file system.
  if (perFolder_ == 0 || isLink(target)) return {};
  const std::string folder = folderOf(target);
  const std::lock_guard lock(mutex_);
  std::vector<std::optional<std::string>>& own = made_[folder];
  // Only the first call for a folder changes the size; later ones keep the entries.
  own.resize(perFolder_);
  std::optional<std::string>& staging = own[index % perFolder_];
  if (!staging) {
    const std::string name = folder + "/.lectorel-staging-" + std::to_string(::getpid()) + "-" +
                             std::to_string(index % perFolder_);
    // A failed mkdir is kept as an empty string, unlike the unset entry of a folder not yet tried,
    // so it is not tried again.
    staging = ::mkdir(name.c_str(), 0700) == 0 ? name : std::string();
  }
  return *staging;
}

}  // namespace cli
