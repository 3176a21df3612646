#pragma once

#include <QFontMetrics>
#include <QString>

namespace tk {

/// A path shortened to a width by eliding its folder in the middle: the file's name stays whole
/// ("/home/anna/…/Documents/рассказ.txt"), and only a name too wide itself is cut at its end.
QString elidedPath(const QString& path, const QFontMetrics& metrics, int width);

}  // namespace tk
