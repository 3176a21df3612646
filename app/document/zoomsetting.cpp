/*
 * Reads and writes one zoom percentage through a QSettings object made for each call, whose
 * destruction writes out pending changes.
 */
#include "zoomsetting.h"

#include <QSettings>

namespace app {

namespace {

const QString kZoomKey = QStringLiteral("view/zoom");

QSettings store() { return QSettings(QStringLiteral("Lectorel"), QStringLiteral("Lectorel")); }

}  // namespace

int storedZoom() { return store().value(kZoomKey, 100).toInt(); }

void storeZoom(int percent) { store().setValue(kZoomKey, percent); }

}  // namespace app
