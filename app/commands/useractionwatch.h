#pragma once

#include <QObject>

#include <functional>

namespace app {

/// Runs a callback when the user presses a key or a mouse button on the watched widgets, before
/// they take it: what the program did itself, moving the caret or laying out, is no user action.
class UserActionWatch : public QObject {
  Q_OBJECT
public:
  UserActionWatch(std::function<void()> acted, QObject* parent);
  void watch(QObject* widget);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  std::function<void()> acted_;
};

}  // namespace app
