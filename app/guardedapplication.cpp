/*
 * Wraps event delivery in a try block, so an exception escaping a handler reaches the stored
 * callback as a type name and description instead of unwinding through the event loop.
 */
#include "guardedapplication.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <typeinfo>

namespace app {

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

QString GuardedApplication::currentExceptionKind() {
  const std::type_info* type = abi::__cxa_current_exception_type();
  if (!type) return QStringLiteral("unknown");
  int status = 0;
  // Given a null buffer, __cxa_demangle allocates the name with malloc, hence std::free as the
  // deleter.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type->name(), nullptr, nullptr, &status),
                                              std::free);
  // For example, "St9bad_alloc" becomes "std::bad_alloc"; if demangling fails, the raw name is
  // returned.
  return QString::fromLatin1(status == 0 && name ? name.get() : type->name());
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    if (report_) report_(currentExceptionKind(), QString::fromLocal8Bit(error.what()));
  } catch (...) {
    if (report_) report_(currentExceptionKind(), QString());
  }
  // Reached only after an exception: the event counts as not handled.
  return false;
}

}  // namespace app
