#pragma once

#include "dialogs.h"

#include <QString>

#include <functional>
#include <memory>

namespace tk {

/// What the program asks of the system outside its windows: the dialogs and the end of the
/// process, both replaceable in tests.
class Kit {
public:
  Kit();
  ~Kit();
  Kit(const Kit&) = delete;
  Kit& operator=(const Kit&) = delete;

  Dialogs& dialogs() { return *dialogs_; }
  /// Puts other dialogs in place; the kit owns them.
  void setDialogs(std::unique_ptr<Dialogs> dialogs);
  bool openAddress(const QString& address) { return dialogs_->openAddress(address); }

  /// Ends the process with the code; tests put their own ending in place.
  void exitProcess(int code);
  void setExitHandler(std::function<void(int)> handler) { exit_ = std::move(handler); }

private:
  std::unique_ptr<Dialogs> dialogs_;
  std::function<void(int)> exit_;
};

}  // namespace tk
