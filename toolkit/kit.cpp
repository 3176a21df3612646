#include "kit.h"

#include "qtdialogs.h"

#include <QCoreApplication>

namespace tk {

Kit::Kit()
    : dialogs_(std::make_unique<QtDialogs>()), exit_([](int code) {
        // Leaving every event loop lets main return the code with the application torn down
        // properly (the clipboard is handed over on the way out).
        QCoreApplication::exit(code);
      }) {}

Kit::~Kit() = default;

void Kit::setDialogs(std::unique_ptr<Dialogs> dialogs) {
  // A null pointer is ignored, because dialogs() and openAddress() dereference the member
  // unchecked.
  if (dialogs) dialogs_ = std::move(dialogs);
}

void Kit::exitProcess(int code) {
  if (exit_) exit_(code);
}

}  // namespace tk
