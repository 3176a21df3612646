#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

/// How a second start hands its file to the copy already running: a local socket beside the
/// instance lock, one path per connection, ended by a NUL byte, answered with one line.
namespace handover {

/// The longest path the running copy takes, in bytes.
inline constexpr std::size_t kLongestPath = 4096;
/// The running copy's answers.
inline constexpr std::string_view kTaken = "ok\n";
inline constexpr std::string_view kRefused = "no\n";

/// The socket of the copy that holds the lock file: in the same folder, under a short name
/// made from the lock's; empty when the lock has no file or the path is too long for a socket.
std::string socketPath(const std::string& lockFile);

/// The folder of a socket path may hold our socket: a real folder of this user, closed to others.
bool socketFolderIsPrivate(const std::string& socket);

/// Whether the process at the other end of a connected local socket runs as this user.
bool peerIsThisUser(long long descriptor);

/// The path a message carries: a full path of at most kLongestPath bytes, then one NUL byte.
std::optional<std::string> pathOfMessage(std::string_view message);

enum class Sent { Taken, Refused, NoAnswer };

/// Hands a full path to the copy listening at socket. A copy still starting may not listen
/// yet, so connecting is retried for up to waitMs; the answer is awaited as long again.
Sent sendPath(const std::string& socket, const std::string& path, int waitMs = 3000);

}  // namespace handover
