#include "handoverserver.h"

#include "handover.h"

#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstring>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

/// One connected client: its socket, closed with it, and what it has sent so far.
class HandOverServer::Client : public QObject {
public:
  Client(int descriptor, QObject* parent)
      : QObject(parent), descriptor(descriptor), readable(descriptor, QSocketNotifier::Read, this) {}
  ~Client() override { ::close(descriptor); }

  const int descriptor;
  QSocketNotifier readable;
  std::string received;
};

HandOverServer::HandOverServer(Receiver receive, QObject* parent)
    : QObject(parent), receive_(std::move(receive)) {}

HandOverServer::~HandOverServer() { stopListening(); }

bool HandOverServer::listen(const std::string& socket) {
  if (socket.empty() || !handover::socketFolderIsPrivate(socket)) return false;
  sockaddr_un address{};
  if (socket.size() >= sizeof address.sun_path) return false;
  stopListening();
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, socket.c_str(), socket.size() + 1);
  ::unlink(socket.c_str());
  const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (descriptor < 0) return false;
  // Made closed to others from the start: no moment in which another user could connect.
  const mode_t mask = ::umask(0077);
  const bool bound = ::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::umask(mask);
  if (!bound || ::listen(descriptor, kMostClients) != 0) {
    ::close(descriptor);
    return false;
  }
  listener_ = descriptor;
  socket_ = socket;
  incoming_ = new QSocketNotifier(descriptor, QSocketNotifier::Read, this);
  connect(incoming_, &QSocketNotifier::activated, this, &HandOverServer::acceptClients);
  return true;
}

void HandOverServer::stopListening() {
  for (Client* client : clients_) delete client;
  clients_.clear();
  if (listener_ < 0) return;
  delete incoming_;
  incoming_ = nullptr;
  ::close(listener_);
  listener_ = -1;
  ::unlink(socket_.c_str());
}

void HandOverServer::acceptClients() {
  for (;;) {
    const int descriptor = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (descriptor < 0) return;
    if (clients_.size() >= static_cast<std::size_t>(kMostClients) || !handover::peerIsThisUser(descriptor)) {
      ::close(descriptor);
      continue;
    }
    auto* client = new Client(descriptor, this);
    clients_.insert(client);
    connect(&client->readable, &QSocketNotifier::activated, this, [this, client] { readClient(*client); });
    QTimer::singleShot(timeoutMs_, client, [this, client] { drop(*client); });
  }
}

void HandOverServer::readClient(Client& client) {
  // Nothing more than a path and its end is ever kept from a client.
  const std::size_t limit = handover::kLongestPath + 1;
  char buffer[1024];
  for (;;) {
    const ssize_t got = ::read(client.descriptor, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    if (got <= 0) {
      drop(client);
      return;
    }
    client.received.append(buffer, static_cast<std::size_t>(got));
    const std::size_t end = client.received.find('\0');
    if (end == std::string::npos) {
      if (client.received.size() <= limit) continue;
      answer(client, false);
      return;
    }
    const auto path = handover::pathOfMessage(std::string_view(client.received).substr(0, end + 1));
    answer(client, path.has_value());
    // Opened once the client is answered, from the event loop, so that a message box the
    // opening shows never holds up a client.
    if (path && receive_) QTimer::singleShot(0, this, [this, file = *path] { receive_(file); });
    return;
  }
}

void HandOverServer::answer(Client& client, bool taken) {
  const std::string_view text = taken ? handover::kTaken : handover::kRefused;
  // A few bytes into an empty socket buffer: the write does not block and is not split.
  [[maybe_unused]] const ssize_t written = ::send(client.descriptor, text.data(), text.size(), MSG_NOSIGNAL);
  drop(client);
}

void HandOverServer::drop(Client& client) {
  if (clients_.erase(&client) == 0) return;
  client.readable.setEnabled(false);
  // Not deleted here: this may run inside the client's own notifier.
  client.deleteLater();
}
