#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cstdlib>

/// Ends the process as soon as the first frame of a window is drawn: its first paint, and the
/// flush to the screen that completes the same event. How the process ends is not timed.
/// With LECTOREL_FIRST_FRAME_GRAB naming a file, the frame as the screen holds it is saved there
/// first (PNG), so that two builds can be compared pixel for pixel.
class FirstFrameExit : public QObject {
public:
  /// Watches every window of the application from the moment it exists.
  static void watchApplication() { qApp->installEventFilter(new FirstFrameExit(qApp)); }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow()) {
      auto* window = static_cast<QWidget*>(watched);
      QTimer::singleShot(0, [window] {
        if (const char* grab = std::getenv("LECTOREL_FIRST_FRAME_GRAB"); grab && *grab) {
          // The screen's copy, not a new rendering: what the first frame put there.
          const QPixmap frame = window->screen()->grabWindow(window->winId());
          const QImage pixels = frame.toImage().convertToFormat(QImage::Format_RGB32);
          if (!pixels.save(QString::fromLocal8Bit(grab), "PNG")) std::_Exit(3);
        }
        std::_Exit(0);
      });
    }
    return false;
  }

private:
  using QObject::QObject;
};
