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
  QFileDialog dialog(QApplication::activeWindow(), title, folder, filterString(filters));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.selectFile(QDir(folder).filePath(fileName));
  followChosenType(dialog, filters);
  if (dialog.exec() != QDialog::Accepted) return {};
  const QString path = dialog.selectedFiles().value(0);
  if (!path.isEmpty()) lastFolder_ = QFileInfo(path).absolutePath();
  return path;
}

void QtDialogs::followChosenType(QFileDialog& dialog, const std::vector<FileFilter>& filters) {
  const QStringList names = filterString(filters).split(QStringLiteral(";;"));
  // The extension of a type: that of its first pattern, "*.fb2" giving "fb2".
  const auto extensionOf = [names, filters](const QString& filter) {
    const auto index = names.indexOf(filter);
    if (index < 0) return QString();
    const QString pattern = filters[static_cast<std::size_t>(index)].second.section(QLatin1Char(';'), 0, 0);
    return pattern.startsWith(QStringLiteral("*.")) ? pattern.mid(2) : QString();
  };
  dialog.setDefaultSuffix(extensionOf(dialog.selectedNameFilter()));
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                   [&dialog, extensionOf](const QString& filter) {
                     const QString extension = extensionOf(filter);
                     dialog.setDefaultSuffix(extension);
                     const QString name = QFileInfo(dialog.selectedFiles().value(0)).fileName();
                     if (extension.isEmpty() || name.isEmpty()) return;
                     const auto dot = name.lastIndexOf(QLatin1Char('.'));
                     dialog.selectFile((dot > 0 ? name.left(dot) : name) + QLatin1Char('.') + extension);
                   });
}

bool QtDialogs::openAddress(const QString& address) {
  return QDesktopServices::openUrl(QUrl::fromUserInput(address));
}

}  // namespace tk
