#pragma once

#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <cstdlib>

/// Ends the process as soon as the watched window's first frame is drawn: its first paint, and
/// the flush to the screen that completes the same event. How the process ends is not timed.
class FirstFrameExit : public QObject {
public:
  explicit FirstFrameExit(QWidget* window) { window->installEventFilter(this); }

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) QTimer::singleShot(0, [] { std::_Exit(0); });
    return false;
  }
};
