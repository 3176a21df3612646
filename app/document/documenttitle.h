#pragma once

#include <QString>

#include <string>

namespace app {

/// The window's title for a document: its file name, marked "*" while there are unsaved
/// changes, then the program ("*рассказ.txt — Lectorel").
QString documentTitle(const std::string& path, bool modified, const QString& product);

}  // namespace app
