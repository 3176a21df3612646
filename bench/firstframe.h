#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdlib>

/// Ends the process as soon as the first frame of a window is drawn: its first paint, and the
/// flush to the screen that completes the same event. How the process ends is not timed.
class FirstFrameExit : public QObject {
public:
  /// Watches every window of the application from the moment it exists.
  static void watchApplication() { qApp->installEventFilter(new FirstFrameExit(qApp)); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow())
      QTimer::singleShot(0, [] { std::_Exit(0); });
    return false;
  }

private:
  using QObject::QObject;
};
