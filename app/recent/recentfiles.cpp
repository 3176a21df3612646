/*
 * Keeps a list of file paths in the application's settings, newest first and at most
 * kRecentFileCount long. Nothing is cached: each change reads the stored list, alters the copy and
 * writes it back whole.
 */
#include "recentfiles.h"

#include "appstate.h"
#include "documentcommands.h"

#include <QSettings>
#include <QStringList>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace app {

namespace {

const QString kRecentKey = QStringLiteral("files/recent");

// Each call makes a short-lived object, whose destruction at the end of the caller's statement
// writes pending changes out.
QSettings store() { return QSettings(QStringLiteral("Lectorel"), QStringLiteral("Lectorel")); }

void storeRecentFiles(const std::vector<std::string>& files) {
  QStringList list;
  for (const std::string& file : files) list << QString::fromStdString(file);
  store().setValue(kRecentKey, list);
}

}  // namespace

// Erasing before inserting moves a known path to the front instead of listing it twice: b added to
// a, b, c gives b, a, c. The oldest entry falls off past the limit.
std::vector<std::string> withRecentFile(std::vector<std::string> files, const std::string& path) {
  std::erase(files, path);
  files.insert(files.begin(), path);
  if (files.size() > kRecentFileCount) files.resize(kRecentFileCount);
  return files;
}

std::vector<std::string> recentFiles() {
  std::vector<std::string> files;
  for (const QString& file : store().value(kRecentKey).toStringList())
    if (!file.isEmpty() && files.size() < kRecentFileCount) files.push_back(file.toStdString());
  return files;
}

void rememberRecentFile(const std::string& path) {
  std::error_code error;
  // Only a file that is there: the new document's "noname" or a missing default document is none.
  if (!std::filesystem::is_regular_file(path, error)) return;
  storeRecentFiles(
      withRecentFile(recentFiles(), std::filesystem::absolute(path, error).lexically_normal().string()));
}

void forgetRecentFile(const std::string& path) {
  std::vector<std::string> files = recentFiles();
  std::erase(files, path);
  storeRecentFiles(files);
}

// A missing file leaves the list before the box says so.
void openRecentFile(AppState& state, const std::string& path) {
  std::error_code error;
  if (!std::filesystem::exists(path, error)) {
    forgetRecentFile(path);
    state.kit.dialogs().showStopBox(
        QStringLiteral("Файл «%1» не найден; он убран из списка").arg(QString::fromStdString(path)),
        QStringLiteral("Внимание"), false);
    return;
  }
  openChosenFile(state, path);
}

}  // namespace app
