#include "qtdialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QUrl>

namespace tk {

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

Answer QtDialogs::askYesNoCancel(const QString& text, const QString& title) {
  QMessageBox box(QMessageBox::Question, title, text,
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QApplication::activeWindow());
  box.button(QMessageBox::Yes)->setText(QStringLiteral("Да"));
  box.button(QMessageBox::No)->setText(QStringLiteral("Нет"));
  box.button(QMessageBox::Cancel)->setText(QStringLiteral("Отмена"));
  box.setDefaultButton(QMessageBox::Yes);
  box.setEscapeButton(QMessageBox::Cancel);
  box.setWindowModality(Qt::WindowModal);
  switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return Answer::Cancel;
  }
}

QString QtDialogs::getFile(const std::vector<FileFilter>& filters, const QString& title) {
  const QString path =
      QFileDialog::getOpenFileName(QApplication::activeWindow(), title, lastFolder_, filterString(filters));
  if (!path.isEmpty()) lastFolder_ = QFileInfo(path).absolutePath();
  return path;
}

QString QtDialogs::putFile(const std::vector<FileFilter>& filters, const QString& title,
                           const QString& folder, bool, const QString& fileName) {
  const QString start = QDir(folder).filePath(fileName);
  const QString path =
      QFileDialog::getSaveFileName(QApplication::activeWindow(), title, start, filterString(filters), nullptr,
                                   QFileDialog::DontConfirmOverwrite);
  if (!path.isEmpty()) lastFolder_ = QFileInfo(path).absolutePath();
  return path;
}

bool QtDialogs::openAddress(const QString& address) {
  return QDesktopServices::openUrl(QUrl::fromUserInput(address));
}

}  // namespace tk
