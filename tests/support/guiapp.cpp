#include "guiapp.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <errno.h>

namespace lectorel::testing {

void ensureApplication() {
  static int argc = 1;
  static char* argv[] = {program_invocation_short_name, nullptr};
  // Left alive to the end: Qt tears its own globals down first.
  if (!QApplication::instance()) new QApplication(argc, argv);
  // What the program remembers between runs goes to a folder of this run, never the user's.
  static QTemporaryDir settings;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
}

}  // namespace lectorel::testing
