/*
 * Hands a file path from a newly started copy of the program to the one already running, over a
 * local socket beside the lock file. The socket's name is derived from the lock's name, so both
 * copies find it without talking first. sendPath checks the folder, the path and then the peer
 * before it sends the path, and waits for one line in reply. The peer check and the message rule
 * are separate functions, so the receiving end can apply the same ones.
 */
#include "handover.h"

#include "instancelock.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QThread>

#include <filesystem>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace handover {

namespace {

// The room of a local socket address, without its closing NUL.
constexpr std::size_t kLongestSocketPath = sizeof(sockaddr_un{}.sun_path) - 1;
constexpr int kRetryMs = 50;

}  // namespace

std::string socketPath(const std::string& lockFile) {
  if (lockFile.empty()) return {};
  const std::filesystem::path lock(lockFile);
  // The lock's own name may be some 200 bytes long; a socket address holds 107.
  const QByteArray hash = QCryptographicHash::hash(QByteArray::fromStdString(lock.filename().string()),
                                                   QCryptographicHash::Sha256)
                              .toHex()
                              .left(16);
  // The file name takes 9 + 16 + 7 = 32 bytes, so with the slash a folder of up to 74 bytes fits
  // into 107. A longer one gives an empty path, which sendPath answers with NoAnswer.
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
  // The kernel supplies these credentials, so the peer cannot state another user id in its
  // message.
  if (getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) return false;
  return size == sizeof peer && peer.uid == getuid();
}

std::optional<std::string> pathOfMessage(std::string_view message) {
  // The closing NUL marks a complete message: "/a" with it yields "/a", without it nothing.
  // Relative paths are refused too, as the two copies may have different current folders.
  if (message.empty() || message.back() != '\0') return std::nullopt;
  message.remove_suffix(1);
  if (message.empty() || message.size() > kLongestPath || message.front() != '/') return std::nullopt;
  if (message.find('\0') != std::string_view::npos) return std::nullopt;
  return std::string(message);
}

Sent sendPath(const std::string& socket, const std::string& path, int waitMs) {
  if (socket.empty() || !socketFolderIsPrivate(socket)) return Sent::NoAnswer;
  // The receiver's own rule is applied first, so a path it would refuse costs no connection.
  if (!pathOfMessage(path + '\0')) return Sent::Refused;
  QLocalSocket client;
  const QString name = QString::fromStdString(socket);
  // One deadline covers all connection attempts. The answer gets a new one of the same length, so
  // the call may last about twice waitMs.
  const QDeadlineTimer connectBy(waitMs);
  for (;;) {
    client.connectToServer(name);
    if (client.waitForConnected(static_cast<int>(connectBy.remainingTime()))) break;
    const auto error = client.error();
    const bool notYet =
        error == QLocalSocket::ServerNotFoundError || error == QLocalSocket::ConnectionRefusedError;
    // Gives up when less than one pause is left, since sleeping would overrun the deadline.
    if (!notYet || connectBy.remainingTime() < kRetryMs) return Sent::NoAnswer;
    QThread::msleep(kRetryMs);
  }
  // Only a copy of ours may learn which file we open.
  if (!peerIsThisUser(client.socketDescriptor())) return Sent::NoAnswer;
  const QByteArray message = QByteArray::fromStdString(path) + '\0';
  client.write(message);
  const QDeadlineTimer answerBy(waitMs);
  while (client.bytesToWrite() > 0)
    if (!client.waitForBytesWritten(static_cast<int>(answerBy.remainingTime()))) return Sent::NoAnswer;
  while (!client.canReadLine())
    if (answerBy.hasExpired() || !client.waitForReadyRead(static_cast<int>(answerBy.remainingTime())))
      return Sent::NoAnswer;
  const QByteArray answer = client.readLine();
  // readLine keeps the line end, so the comparison covers it as well.
  if (answer == QByteArray(kTaken.data(), static_cast<qsizetype>(kTaken.size()))) return Sent::Taken;
  if (answer == QByteArray(kRefused.data(), static_cast<qsizetype>(kRefused.size()))) return Sent::Refused;
  return Sent::NoAnswer;
}

}  // namespace handover
