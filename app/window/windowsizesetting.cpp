/*
 * Keeps one size in the user's settings, through a QSettings made anew for each call.
 */
#include "windowsizesetting.h"

#include <QSettings>

namespace app {

namespace {

const QString kSizeKey = QStringLiteral("window/size");

QSettings store() { return QSettings(QStringLiteral("Lectorel"), QStringLiteral("Lectorel")); }

}  // namespace

std::optional<QSize> storedWindowSize() {
  const QSize size = store().value(kSizeKey).toSize();
  // A missing value converts to an invalid QSize.
  if (!size.isValid() || size.isEmpty()) return std::nullopt;
  return size;
}

void storeWindowSize(QSize size) { store().setValue(kSizeKey, size); }

}  // namespace app
