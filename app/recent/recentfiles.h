#pragma once

#include <string>
#include <vector>

namespace app {

struct AppState;

/// How many files the list of recent files keeps.
inline constexpr std::size_t kRecentFileCount = 10;

/// The list with a file put first: an earlier place of the same file goes, and the oldest past
/// the count fall off.
std::vector<std::string> withRecentFile(std::vector<std::string> files, const std::string& path);

/// The files opened or saved last, newest first, kept between runs.
std::vector<std::string> recentFiles();
/// Puts a file the user opened or saved at the head of the list.
void rememberRecentFile(const std::string& path);
/// Takes a file off the list.
void forgetRecentFile(const std::string& path);

/// Opens a file chosen from the list, as the open dialog's would be; one that is gone is said
/// so and taken off the list, and the document stays.
void openRecentFile(AppState& state, const std::string& path);

}  // namespace app
