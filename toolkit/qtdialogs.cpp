#include "qtdialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStringList>
#include <QUrl>

namespace tk {

namespace {

// Windows dialogs move the current directory to the chosen folder unless told to keep it.
void followChoice(const QString& path, bool keepCurrentDirectory) {
  if (!path.isEmpty() && !keepCurrentDirectory) QDir::setCurrent(QFileInfo(path).absolutePath());
}

}  // namespace

QString QtDialogs::filterString(const std::vector<FileFilter>& filters) {
  QStringList parts;
  for (const auto& [description, pattern] : filters) {
    QString patterns = pattern;
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    parts << QStringLiteral("%1 (%2)").arg(description.trimmed(), patterns);
  }
  return parts.join(QStringLiteral(";;"));
}

void QtDialogs::msgStop(const QString& text, const QString& title, bool systemModal) {
  QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, QApplication::activeWindow());
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
  box.setWindowModality(systemModal ? Qt::ApplicationModal : Qt::WindowModal);
  box.exec();
}

QString QtDialogs::getFile(const std::vector<FileFilter>& filters, const QString& title) {
  const QString path =
      QFileDialog::getOpenFileName(QApplication::activeWindow(), title, QString(), filterString(filters));
  followChoice(path, false);
  return path;
}

QString QtDialogs::putFile(const std::vector<FileFilter>& filters, const QString& title,
                           const QString& folder, bool keepCurrentDirectory,
                           const QString& fileName) {
  const QString start = QDir(folder).filePath(fileName);
  const QString path = QFileDialog::getSaveFileName(QApplication::activeWindow(), title, start,
                                                    filterString(filters), nullptr,
                                                    QFileDialog::DontConfirmOverwrite);
  followChoice(path, keepCurrentDirectory);
  return path;
}

bool QtDialogs::openAddress(const QString& address) {
  return QDesktopServices::openUrl(QUrl::fromUserInput(address));
}

}  // namespace tk
