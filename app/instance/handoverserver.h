#pragma once

#include <QObject>

#include <functional>
#include <set>
#include <string>

class QSocketNotifier;

/// The running copy's end of the hand-over: takes one path from each client of this user and
/// passes it on, without ever waiting on a client.
class HandOverServer : public QObject {
public:
  using Receiver = std::function<void(const std::string& path)>;

  /// How long a client may take to send its path before it is dropped.
  static constexpr int kClientTimeoutMs = 2000;
  /// Clients served at one time; more are dropped at once.
  static constexpr int kMostClients = 16;

  explicit HandOverServer(Receiver receive, QObject* parent = nullptr);
  ~HandOverServer() override;
  HandOverServer(const HandOverServer&) = delete;
  HandOverServer& operator=(const HandOverServer&) = delete;

  /// Listens at socket, whose folder must be private. The caller holds the instance lock, so
  /// a socket file found there was left by a copy that has ended, and goes.
  bool listen(const std::string& socket);
  bool isListening() const { return listener_ >= 0; }
  void setClientTimeout(int ms) { timeoutMs_ = ms; }

private:
  class Client;

  void acceptClients();
  void readClient(Client& client);
  void answer(Client& client, bool taken);
  void drop(Client& client);
  void stopListening();

  Receiver receive_;
  int timeoutMs_ = kClientTimeoutMs;
  int listener_ = -1;
  std::string socket_;
  QSocketNotifier* incoming_ = nullptr;
  std::set<Client*> clients_;
};
