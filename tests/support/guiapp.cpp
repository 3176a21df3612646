#include "guiapp.h"

#include <QApplication>

#include <errno.h>

namespace lectorel::testing {

void ensureApplication() {
  static int argc = 1;
  static char* argv[] = {program_invocation_short_name, nullptr};
  // Left alive to the end: Qt tears its own globals down first.
  if (!QApplication::instance()) new QApplication(argc, argv);
}

}  // namespace lectorel::testing
