/*
 * Runs the callback on each key press, button press or wheel turn of a watched object, then lets
 * the event through, so the widget still handles it.
 */
#include "useractionwatch.h"

#include <QEvent>

namespace app {

UserActionWatch::UserActionWatch(std::function<void()> acted, QObject* parent)
    : QObject(parent), acted_(std::move(acted)) {}

void UserActionWatch::watch(QObject* widget) { widget->installEventFilter(this); }

bool UserActionWatch::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel: acted_(); break;
    default: break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace app
