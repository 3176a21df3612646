/*
 * Keeps one yes-or-no setting in QSettings, opened afresh for each call; a missing key reads as
 * true.
 */
#include "spellingsetting.h"

#include <QSettings>

namespace app {

namespace {

const QString kCheckKey = QStringLiteral("spelling/check");

QSettings store() { return QSettings(QStringLiteral("Lectorel"), QStringLiteral("Lectorel")); }

}  // namespace

bool storedSpellChecking() { return store().value(kCheckKey, true).toBool(); }

void storeSpellChecking(bool on) { store().setValue(kCheckKey, on); }

}  // namespace app
