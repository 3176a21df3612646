#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

namespace spelling {
class Dictionaries;
}

namespace app {

/// Hunspell's dictionaries, loaded once a run on a thread of Qt's pool the first time a window
/// asks for them: loading takes a good part of a second, which the window never waits for.
class DictionaryLoader : public QObject {
public:
  using Ready = std::function<void(std::shared_ptr<spelling::Dictionaries>)>;

  /// Calls `ready` on the window's thread with the dictionaries once they are loaded (from the
  /// event loop, also when they are already), unless `context` has gone by then.
  static void request(QObject* context, Ready ready);

  /// How long loading took, in milliseconds; below 0 until it is done.
  static double loadMilliseconds();

private:
  DictionaryLoader();
  static DictionaryLoader& instance();
  void loaded(std::shared_ptr<spelling::Dictionaries> dictionaries, double milliseconds);

  struct Waiting {
    QPointer<QObject> context;
    Ready ready;
  };
  std::vector<Waiting> waiting_;
  std::shared_ptr<spelling::Dictionaries> dictionaries_;
  double milliseconds_ = -1;
  bool started_ = false;
};

}  // namespace app
