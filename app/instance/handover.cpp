/*
 * Passes a file path to the running copy of the program over a local socket, using plain system
 * calls and poll, so it needs no Qt event loop. sendPath leads the way: it checks the folder and
 * the path, connects, checks the peer's user, sends the path with its closing NUL and reads one
 * line back. Each waiting step works against a fixed point in time, so retries and interruptions
 * do not lengthen it. A failure on the way ends as NoAnswer, apart from a path that breaks the
 * message rule, which is Refused.
 */
#include "handover.h"

#include "instancelock.h"

#include <QCryptographicHash>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>
#include <utility>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace handover {

namespace {

// The room of a local socket address, without its closing NUL.
constexpr std::size_t kLongestSocketPath = sizeof(sockaddr_un{}.sun_path) - 1;
constexpr auto kRetry = std::chrono::milliseconds(50);

using Clock = std::chrono::steady_clock;

/// A socket, closed when it goes.
class Descriptor {
public:
  explicit Descriptor(int descriptor = -1) : descriptor_(descriptor) {}
  ~Descriptor() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  // The source is left with -1, so exactly one object closes the socket.
  Descriptor(Descriptor&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}
  Descriptor& operator=(Descriptor&&) = delete;
  int get() const { return descriptor_; }
  bool valid() const { return descriptor_ >= 0; }

private:
  int descriptor_;
};

int msUntil(Clock::time_point deadline) {
  // Rounded up, so that 0.3 ms left becomes 1 and poll does not give up early. A passed deadline
  // becomes 0, since a negative timeout would make poll wait forever.
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return static_cast<int>(std::clamp<long long>(left, 0, 60'000));
}

// Waits until the socket is ready for `events`; false once the deadline has passed.
bool await(int descriptor, short events, Clock::time_point deadline) {
  for (;;) {
    pollfd watched{descriptor, events, 0};
    const int ready = ::poll(&watched, 1, msUntil(deadline));
    // An error or a hang-up also counts as ready; the send or receive that follows then reports
    // it.
    if (ready > 0) return true;
    // After an interruption by a signal the loop works out the remaining time again.
    if (ready == 0 || errno != EINTR) return false;
  }
}

// A copy still starting may not listen yet, so connecting is retried until the deadline.
Descriptor connectTo(const std::string& socket, Clock::time_point deadline) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The size includes the closing NUL, so the path must fit the limit that socketPath keeps, 107
  // bytes.
  std::memcpy(address.sun_path, socket.c_str(), socket.size() + 1);
  for (;;) {
    // Each attempt takes a new socket, because the state of one whose connect failed is
    // unspecified.
    Descriptor client(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!client.valid()) return Descriptor();
    if (::connect(client.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
      return client;
    // ENOENT means the socket file is not there yet, ECONNREFUSED that nobody listens behind it.
    const bool notYet = errno == ENOENT || errno == ECONNREFUSED || errno == EAGAIN;
    // With 30 ms left the 50 ms pause would overrun the deadline, so it ends here.
    if (!notYet || Clock::now() + kRetry > deadline) return Descriptor();
    std::this_thread::sleep_for(kRetry);
  }
}

bool sendAll(int descriptor, std::string_view bytes, Clock::time_point deadline) {
  while (!bytes.empty()) {
    if (!await(descriptor, POLLOUT, deadline)) return false;
    // MSG_NOSIGNAL turns a peer that has closed into an error instead of a SIGPIPE that would end
    // the program. MSG_DONTWAIT leaves all waiting to await(), which knows the deadline.
    const ssize_t sent = ::send(descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (sent <= 0) return false;
    // A send may take only part of the bytes; the loop goes on with the rest.
    bytes.remove_prefix(static_cast<std::size_t>(sent));
  }
  return true;
}

// One line, its end included; nothing when the peer ends first or the deadline passes.
std::optional<std::string> readLine(int descriptor, Clock::time_point deadline) {
  std::string line;
  while (line.find('\n') == std::string::npos) {
    // A peer that sends no line end is given up once more than 64 bytes have come, so at most 128
    // are held.
    if (line.size() > 64 || !await(descriptor, POLLIN, deadline)) return std::nullopt;
    char buffer[64];
    const ssize_t got = ::recv(descriptor, buffer, sizeof buffer, MSG_DONTWAIT);
    if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (got <= 0) return std::nullopt;
    line.append(buffer, static_cast<std::size_t>(got));
  }
  // Anything after the first line end is dropped.
  return line.substr(0, line.find('\n') + 1);
}

}  // namespace

std::string socketPath(const std::string& lockFile) {
  if (lockFile.empty()) return {};
  const std::filesystem::path lock(lockFile);
  // The lock's own name may be some 200 bytes long; a socket address holds 107.
  const QByteArray hash = QCryptographicHash::hash(QByteArray::fromStdString(lock.filename().string()),
                                                   QCryptographicHash::Sha256)
                              .toHex()
                              .left(16);
  // The hash part has a fixed length, so only the folder decides whether the path fits. An empty
  // result means there is no usable socket.
  const std::string path = (lock.parent_path() / ("lectorel-" + hash.toStdString() + ".socket")).string();
  return path.size() <= kLongestSocketPath ? path : std::string();
}

bool socketFolderIsPrivate(const std::string& socket) {
  const std::string folder = std::filesystem::path(socket).parent_path().string();
  return !folder.empty() && tk::InstanceLock::privateFolder(folder);
}

bool peerIsThisUser(long long descriptor) {
  ucred peer{};
  socklen_t size = sizeof peer;
  // Asks the kernel who is at the other end; a failed query counts as a stranger.
  if (getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) return false;
  return size == sizeof peer && peer.uid == getuid();
}

std::optional<std::string> pathOfMessage(std::string_view message) {
  // Exactly one NUL is allowed, at the end. An inner one would cut the path short wherever it is
  // used as a C string.
  if (message.empty() || message.back() != '\0') return std::nullopt;
  message.remove_suffix(1);
  if (message.empty() || message.size() > kLongestPath || message.front() != '/') return std::nullopt;
  if (message.find('\0') != std::string_view::npos) return std::nullopt;
  return std::string(message);
}

Sent sendPath(const std::string& socket, const std::string& path, int waitMs) {
  if (socket.empty() || !socketFolderIsPrivate(socket)) return Sent::NoAnswer;
  // Tests the very bytes to be sent, before any connection is made.
  if (!pathOfMessage(path + '\0')) return Sent::Refused;
  const Descriptor client = connectTo(socket, Clock::now() + std::chrono::milliseconds(waitMs));
  // Only a copy of ours may learn which file we open.
  if (!client.valid() || !peerIsThisUser(client.get())) return Sent::NoAnswer;
  // Connecting may have used up its time, so sending and the reply share a new span of waitMs.
  const Clock::time_point answerBy = Clock::now() + std::chrono::milliseconds(waitMs);
  if (!sendAll(client.get(), path + '\0', answerBy)) return Sent::NoAnswer;
  const std::optional<std::string> answer = readLine(client.get(), answerBy);
  // An empty optional equals neither text, so a missing reply falls through to NoAnswer, as an
  // unknown one does.
  if (answer == kTaken) return Sent::Taken;
  if (answer == kRefused) return Sent::Refused;
  return Sent::NoAnswer;
}

}  // namespace handover
