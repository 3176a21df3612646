/*
 * Builds the window title from the path's last part; an empty path or one ending in "/" yields the
 * product alone.
 */
#include "documenttitle.h"

#include "documentpath.h"

namespace app {

QString documentTitle(const std::string& path, bool modified, const QString& product) {
  const QString name = QString::fromStdString(docpath::splitDocumentPath(path).name);
  if (name.isEmpty()) return product;
  return (modified ? QStringLiteral("*") : QString()) + name + QStringLiteral(" — ") + product;
}

}  // namespace app
