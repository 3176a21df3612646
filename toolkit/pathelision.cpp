#include "pathelision.h"

namespace tk {

QString elidedPath(const QString& path, const QFontMetrics& metrics, int width) {
  if (metrics.horizontalAdvance(path) <= width) return path;
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  const QString name = path.mid(slash + 1);
  const int nameWidth = metrics.horizontalAdvance(name);
  if (slash < 0 || nameWidth >= width) return metrics.elidedText(name, Qt::ElideRight, width);
  const QString folder = path.left(slash + 1);
  // An elided folder that is only the ellipsis says nothing the name does not.
  const QString shortFolder = metrics.elidedText(folder, Qt::ElideMiddle, width - nameWidth);
  return shortFolder.isEmpty() ? name : shortFolder + name;
}

}  // namespace tk
