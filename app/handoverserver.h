#pragma once

#include <QLocalServer>
#include <QObject>
#include <QSet>

#include <functional>
#include <string>

class QLocalSocket;

/// The running copy's end of the hand-over: takes one path from each client of this user and
/// passes it on, without ever waiting on a client.
class HandOverServer : public QObject {
  Q_OBJECT
public:
  using Receiver = std::function<void(const std::string& path)>;

  /// How long a client may take to send its path before it is dropped.
  static constexpr int kClientTimeoutMs = 2000;
  /// Clients served at one time; more are dropped at once.
  static constexpr int kMostClients = 16;

  explicit HandOverServer(Receiver receive, QObject* parent = nullptr);
  ~HandOverServer() override;

  /// Listens at socket, whose folder must be private. The caller holds the instance lock, so
  /// a socket file found there was left by a copy that has ended, and goes.
  bool listen(const std::string& socket);
  bool isListening() const { return server_.isListening(); }
  void setClientTimeout(int ms) { timeoutMs_ = ms; }

private:
  void acceptClients();
  void readClient(QLocalSocket* client);
  void drop(QLocalSocket* client);
  void answer(QLocalSocket* client, bool taken);

  QLocalServer server_;
  Receiver receive_;
  int timeoutMs_ = kClientTimeoutMs;
  QSet<QLocalSocket*> clients_;
};
