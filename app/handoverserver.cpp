/*
 * Receives file paths from other copies of the program and hands them to the receiver callback.
 * Each accepted client sits in clients_ until drop() takes it out, whether it was answered, went
 * away, ran out of time or was turned down. The work is driven by signals and timers, so a slow
 * client delays neither the window nor other clients.
 */
#include "handoverserver.h"

#include "handover.h"

#include <QLocalSocket>
#include <QTimer>

HandOverServer::HandOverServer(Receiver receive, QObject* parent)
    : QObject(parent), receive_(std::move(receive)) {
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  server_.setMaxPendingConnections(kMostClients);
  connect(&server_, &QLocalServer::newConnection, this, &HandOverServer::acceptClients);
}

HandOverServer::~HandOverServer() { server_.close(); }

bool HandOverServer::listen(const std::string& socket) {
  if (socket.empty() || !handover::socketFolderIsPrivate(socket)) return false;
  const QString name = QString::fromStdString(socket);
  // A socket file left behind would make listen() fail because the address is in use.
  QLocalServer::removeServer(name);
  return server_.listen(name);
}

void HandOverServer::acceptClients() {
  // One signal may stand for several waiting connections, so the queue is emptied.
  while (QLocalSocket* client = server_.nextPendingConnection()) {
    client->setParent(this);
    // Entered before the checks, because drop() ignores a socket that is not in the set.
    clients_.insert(client);
    if (clients_.size() > kMostClients || !handover::peerIsThisUser(client->socketDescriptor())) {
      drop(client);
      continue;
    }
    // Nothing more than a path and its end is ever kept from a client.
    client->setReadBufferSize(static_cast<qint64>(handover::kLongestPath) + 2);
    connect(client, &QLocalSocket::readyRead, this, [this, client] { readClient(client); });
    connect(client, &QLocalSocket::disconnected, this, [this, client] { drop(client); });
    // With the client as context the timer goes when the socket is deleted, so the lambda never
    // sees a dead pointer.
    QTimer::singleShot(timeoutMs_, client, [this, client] { drop(client); });
    // Bytes that came before readyRead was connected may raise no further signal.
    if (client->bytesAvailable() > 0) readClient(client);
  }
}

void HandOverServer::readClient(QLocalSocket* client) {
  const qint64 limit = static_cast<qint64>(handover::kLongestPath) + 1;
  // Peeking leaves a partial message in the buffer for the next readyRead. One byte beyond the
  // limit is asked for to tell a message that is too long from one still arriving.
  const QByteArray seen = client->peek(limit + 1);
  const qsizetype end = seen.indexOf('\0');
  if (end < 0) {
    if (seen.size() > limit) answer(client, false);
    return;
  }
  const QByteArray message = client->read(end + 1);
  const auto path = handover::pathOfMessage(std::string_view(message.constData(), message.size()));
  answer(client, path.has_value());
  // Opened once the client is answered, from the event loop, so that a message box the
  // opening shows never holds up a client.
  if (path && receive_) QTimer::singleShot(0, this, [this, file = *path] { receive_(file); });
}

void HandOverServer::answer(QLocalSocket* client, bool taken) {
  const std::string_view text = taken ? handover::kTaken : handover::kRefused;
  client->write(text.data(), static_cast<qint64>(text.size()));
  client->flush();
  drop(client);
}

void HandOverServer::drop(QLocalSocket* client) {
  // An answer, a disconnect and the timeout can each lead here; only the first finds the socket in
  // the set.
  if (!clients_.remove(client)) return;
  // Cut before disconnecting, so that the disconnected signal does not call back into this object.
  client->disconnect(this);
  client->disconnectFromServer();
  // This may run inside one of the socket's own signals, so deletion waits for the event loop.
  client->deleteLater();
}
