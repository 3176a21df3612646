#include "bookauthorsetting.h"

#include <QSettings>

namespace app {

namespace {

const QString kAuthorKey = QStringLiteral("book/author");

// The same store as the page kind's.
QSettings store() { return QSettings(QStringLiteral("Lectorel"), QStringLiteral("Lectorel")); }

}  // namespace

QString storedBookAuthor() { return store().value(kAuthorKey).toString(); }

void storeBookAuthor(const QString& author) { store().setValue(kAuthorKey, author); }

}  // namespace app
