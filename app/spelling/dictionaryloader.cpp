/*
 * Loads the dictionaries once on a pool thread and hands the same shared object to each requester.
 * Requests made before the load ends wait in waiting_; the first of them starts it, and loaded()
 * arrives through the event loop to answer them. The pool thread itself reads and writes no
 * member, so the members carry no lock.
 */
#include "dictionaryloader.h"

#include "dictionaries.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThreadPool>
#include <QTimer>

namespace app {

DictionaryLoader::DictionaryLoader() : QObject(QCoreApplication::instance()) {}

// A child of the application: it outlives every window, and the application waits for the
// pool's threads before its children go, so the loading thread always finds it.
DictionaryLoader& DictionaryLoader::instance() {
  static DictionaryLoader* loader = new DictionaryLoader;
  return *loader;
}

void DictionaryLoader::request(QObject* context, Ready ready) {
  DictionaryLoader& loader = instance();
  if (loader.dictionaries_) {
    // The timer drops the call if context is destroyed first, and keeps ready from running inside
    // request().
    QTimer::singleShot(0, context, [ready = std::move(ready), d = loader.dictionaries_] { ready(d); });
    return;
  }
  loader.waiting_.push_back({context, std::move(ready)});
  if (loader.started_) return;
  loader.started_ = true;
  QThreadPool::globalInstance()->start([target = &loader] {
    QElapsedTimer clock;
    clock.start();
    auto dictionaries = std::make_shared<spelling::Dictionaries>();
    const double milliseconds = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    QMetaObject::invokeMethod(
        target, [target, dictionaries, milliseconds] { target->loaded(dictionaries, milliseconds); },
        Qt::QueuedConnection);
  });
}

double DictionaryLoader::loadMilliseconds() { return instance().milliseconds_; }

void DictionaryLoader::loaded(std::shared_ptr<spelling::Dictionaries> dictionaries, double milliseconds) {
  // Set before the callbacks run, so a request made from one of them takes the timer's way and
  // adds nothing to the list.
  dictionaries_ = std::move(dictionaries);
  milliseconds_ = milliseconds;
  std::vector<Waiting> waiting;
  waiting.swap(waiting_);
  for (Waiting& w : waiting)
    if (w.context) w.ready(dictionaries_);
}

}  // namespace app
