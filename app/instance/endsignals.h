#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace app {

/// Turns SIGTERM, SIGINT and SIGHUP into a call on the window's thread, so the program ends
/// as it does when its window is closed; while it lives it is the only handler of the three.
class EndSignals : public QObject {
public:
  explicit EndSignals(std::function<void()> end, QObject* parent = nullptr);
  ~EndSignals() override;
  EndSignals(const EndSignals&) = delete;
  EndSignals& operator=(const EndSignals&) = delete;

private:
  void received();

  std::function<void()> end_;
  QSocketNotifier* notifier_ = nullptr;
};

}  // namespace app
