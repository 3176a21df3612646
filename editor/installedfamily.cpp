#include "installedfamily.h"

#include <QFontDatabase>
#include <QHash>
#include <QStringList>

#include <mutex>

QString installedFamily(const QString& family) {
  // Asked for every run the editor shows: each family is looked up in the database once.
  // A page preview may be built off the window's thread.
  static std::mutex guard;
  const std::lock_guard lock(guard);
  static QHash<QString, QString> known;
  if (const auto found = known.constFind(family); found != known.constEnd()) return *found;
  QString twin;
  if (family.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0)
    twin = QStringLiteral("Liberation Sans");
  else if (family.compare(QLatin1String("Times"), Qt::CaseInsensitive) == 0 ||
           family.compare(QLatin1String("Times New Roman"), Qt::CaseInsensitive) == 0)
    twin = QStringLiteral("Liberation Serif");
  // The installed families as they are: hasFamily would first resolve the name through
  // fontconfig, which costs as much as the fallbacks it saves.
  static const QStringList installed = QFontDatabase::families();
  const auto isInstalled = [](const QString& name) { return installed.contains(name, Qt::CaseInsensitive); };
  const QString drawn = !twin.isEmpty() && !isInstalled(family) && isInstalled(twin) ? twin : family;
  known.insert(family, drawn);
  return drawn;
}
