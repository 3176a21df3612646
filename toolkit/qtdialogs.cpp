/*
 * Runs message boxes and file dialogs and turns what the user did into plain values. Each file
 * dialog lives on the stack, gets its filters and helpers, and is run by chosenFile(), which keeps
 * the accepted file's folder in lastFolder_. The open dialogs start in that folder, while the save
 * dialogs take theirs from the caller. A cancelled file dialog gives an empty path. Filters travel
 * as one joined string, and splitting it again gives the index that leads back to the caller's
 * pair.
 */
#include "qtdialogs.h"

#include "russianfilecolumns.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QUrl>

#include <algorithm>

namespace tk {

QString QtDialogs::filterString(const std::vector<FileFilter>& filters) {
  QStringList parts;
  for (const auto& [description, pattern] : filters) {
    QString patterns = pattern;
    // Qt parts the patterns of one filter with spaces: "Pages" with "*.htm;*.html" becomes "Pages
    // (*.htm *.html)".
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    parts << QStringLiteral("%1 (%2)").arg(description.trimmed(), patterns);
  }
  return parts.join(QStringLiteral(";;"));
}

void QtDialogs::showStopBox(const QString& text, const QString& title, bool systemModal) {
  QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, QApplication::activeWindow());
  box.setWindowFlag(Qt::WindowStaysOnTopHint);
  // Even the stronger setting blocks only this application's windows, not other programs.
  box.setWindowModality(systemModal ? Qt::ApplicationModal : Qt::WindowModal);
  box.exec();
}

namespace {

// The buttons carry their accelerators: Alt with the underlined letter presses them.
Answer askWith(const QString& text, const QString& title, QMessageBox::StandardButtons buttons,
               QMessageBox::StandardButton escape) {
  QMessageBox box(QMessageBox::Question, title, text, buttons, QApplication::activeWindow());
  const struct {
    QMessageBox::StandardButton button;
    QString text;
  } texts[] = {{QMessageBox::Yes, QStringLiteral("&Да")},
               {QMessageBox::No, QStringLiteral("&Нет")},
               {QMessageBox::Cancel, QStringLiteral("&Отмена")}};
  // button() returns null for a button the box was not given, so a box with only Yes and No passes
  // over the Cancel text.
  for (const auto& t : texts)
    if (QAbstractButton* button = box.button(t.button)) button->setText(t.text);
  box.setDefaultButton(QMessageBox::Yes);
  // Escape and closing the box count as this button, so dismissing a box without Cancel answers
  // No.
  box.setEscapeButton(escape);
  box.setWindowModality(Qt::WindowModal);
  switch (box.exec()) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    default: return Answer::Cancel;
  }
}

}  // namespace

Answer QtDialogs::askYesNoCancel(const QString& text, const QString& title) {
  return askWith(text, title, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel);
}

Answer QtDialogs::askYesNo(const QString& text, const QString& title) {
  return askWith(text, title, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == Answer::Yes
             ? Answer::Yes
             : Answer::No;
}

QString QtDialogs::chooseFileToOpen(const std::vector<FileFilter>& filters, const QString& title,
                                    const QStringList& offered) {
  QFileDialog dialog(QApplication::activeWindow(), title, lastFolder_, filterString(filters));
  prepareToOpen(dialog, offered);
  return chosenFile(dialog).value_or(QString());
}

OpenChoice QtDialogs::chooseFileToOpenWith(const std::vector<FileFilter>& filters, const QString& title,
                                           const QStringList& choices, const QStringList& offered) {
  QFileDialog dialog(QApplication::activeWindow(), title, lastFolder_, filterString(filters));
  prepareToOpen(dialog, offered);
  // The dialog is the picker's parent and deletes it.
  auto* picker = new QComboBox(&dialog);
  picker->addItems(choices);
  // The grid belongs to Qt's own dialog, so prepareToOpen() has to run first. The picker takes a
  // new last row across all the columns.
  if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
    grid->addWidget(picker, grid->rowCount(), 0, 1, grid->columnCount());
  const std::optional<QString> path = chosenFile(dialog);
  if (!path) return {};
  // currentIndex() is -1 when there are no choices; the caller then gets 0.
  return {*path, std::max(0, picker->currentIndex())};
}

QString QtDialogs::chooseFileToSave(const std::vector<FileFilter>& filters, const QString& title,
                                    const QString& folder, bool keep, const QString& fileName) {
  // Type 0 preselects the first filter, and the type the user ends with is dropped.
  std::size_t type = 0;
  return chooseFileAndTypeToSave(filters, title, folder, keep, fileName, type);
}

QString QtDialogs::chooseFileAndTypeToSave(const std::vector<FileFilter>& filters, const QString& title,
                                           const QString& folder, bool, const QString& fileName,
                                           std::size_t& type) {
  const QString names = filterString(filters);
  QFileDialog dialog(QApplication::activeWindow(), title, folder, names);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // An existing file's name is returned without a question, so asking about overwriting is up to
  // the caller.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  RussianFileColumns::applyTo(dialog);
  const QStringList types = names.split(QStringLiteral(";;"));
  // An index past the last filter leaves the dialog's own selection in place.
  if (type < static_cast<std::size_t>(types.size()))
    dialog.selectNameFilter(types[static_cast<qsizetype>(type)]);
  dialog.selectFile(QDir(folder).filePath(fileName));
  // This comes after selectNameFilter() because the first default suffix is read from the filter
  // selected at that moment.
  followChosenType(dialog, filters);
  const std::optional<QString> path = chosenFile(dialog);
  if (!path) return {};
  // type is written only once a file is accepted; after a cancel it keeps the caller's value.
  if (const auto chosen = types.indexOf(dialog.selectedNameFilter()); chosen >= 0)
    type = static_cast<std::size_t>(chosen);
  return *path;
}

void QtDialogs::prepareToOpen(QFileDialog& dialog, const QStringList& offered) {
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  // The system's own dialog has no side bar of ours and takes no extra control.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  offerInSideBar(dialog, offered);
  RussianFileColumns::applyTo(dialog);
}

std::optional<QString> QtDialogs::chosenFile(QFileDialog& dialog) {
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  // value(0) gives an empty string for an empty list, and lastFolder_ then stays as it was.
  const QString path = dialog.selectedFiles().value(0);
  if (!path.isEmpty()) lastFolder_ = QFileInfo(path).absolutePath();
  return path;
}

void QtDialogs::offerInSideBar(QFileDialog& dialog, const QStringList& files) {
  // Qt's side bar holds folders only: the files' folders come first, newest first, and entering
  // one chooses the newest file offered there, so that Enter opens it.
  QList<QUrl> places;
  // The caller's order is kept, so the files must come newest first. Two files from one folder
  // give a single entry.
  for (const QString& file : files) {
    const QUrl folder = QUrl::fromLocalFile(QFileInfo(file).absolutePath());
    if (!places.contains(folder)) places << folder;
  }
  for (const QUrl& place : dialog.sidebarUrls())
    if (!places.contains(place)) places << place;
  dialog.setSidebarUrls(places);
  // The list is copied into the lambda because the signal comes after this method has returned.
  // The dialog is held by reference, and as the context object it ends the connection when it is
  // destroyed.
  QObject::connect(&dialog, &QFileDialog::directoryEntered, &dialog, [&dialog, files](const QString& folder) {
    for (const QString& file : files)
      if (QFileInfo(file).absolutePath() == QFileInfo(folder).absoluteFilePath()) {
        // The first match wins, which is the newest file only if the list is ordered that way.
        dialog.selectFile(file);
        return;
      }
  });
}

void QtDialogs::followChosenType(QFileDialog& dialog, const std::vector<FileFilter>& filters) {
  // The same strings, in the same order, as the dialog was given, so that a filter's position here
  // is also its index in filters.
  const QStringList names = filterString(filters).split(QStringLiteral(";;"));
  // The extension of a type: that of its first pattern, "*.fb2" giving "fb2".
  const auto extensionOf = [names, filters](const QString& filter) {
    const auto index = names.indexOf(filter);
    if (index < 0) return QString();
    // "*.htm;*.html" is cut to "*.htm" and gives "htm"; a first pattern that does not begin with
    // "*." gives no extension.
    const QString pattern = filters[static_cast<std::size_t>(index)].second.section(QLatin1Char(';'), 0, 0);
    return pattern.startsWith(QStringLiteral("*.")) ? pattern.mid(2) : QString();
  };
  dialog.setDefaultSuffix(extensionOf(dialog.selectedNameFilter()));
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                   [&dialog, extensionOf](const QString& filter) {
                     const QString extension = extensionOf(filter);
                     dialog.setDefaultSuffix(extension);
                     const QString name = QFileInfo(dialog.selectedFiles().value(0)).fileName();
                     // A type without an extension leaves the typed name alone.
                     if (extension.isEmpty() || name.isEmpty()) return;
                     // Only the part after the last dot is replaced: with "fb2", "book.txt"
                     // becomes "book.fb2". A dot at position 0 does not count, so ".notes" becomes
                     // ".notes.fb2".
                     const auto dot = name.lastIndexOf(QLatin1Char('.'));
                     dialog.selectFile((dot > 0 ? name.left(dot) : name) + QLatin1Char('.') + extension);
                   });
}

bool QtDialogs::openAddress(const QString& address) {
  // fromUserInput() completes an address typed without a scheme.
  return QDesktopServices::openUrl(QUrl::fromUserInput(address));
}

}  // namespace tk
