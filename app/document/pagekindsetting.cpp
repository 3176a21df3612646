/*
 * Keeps the page kind between runs as one boolean in QSettings: true means smartphone, and a
 * missing value reads as false, which gives the classic page.
 */
#include "pagekindsetting.h"

#include <QSettings>

namespace app {

namespace {

const QString kSmartphoneKey = QStringLiteral("page/smartphone");

QSettings store() { return QSettings(QStringLiteral("Lectorel"), QStringLiteral("Lectorel")); }

}  // namespace

phonepage::PageKind storedPageKind() {
  return store().value(kSmartphoneKey, false).toBool() ? phonepage::PageKind::Smartphone
                                                       : phonepage::PageKind::Classic;
}

void storePageKind(phonepage::PageKind kind) {
  store().setValue(kSmartphoneKey, kind == phonepage::PageKind::Smartphone);
}

}  // namespace app
