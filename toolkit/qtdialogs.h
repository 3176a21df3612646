#pragma once

#include <optional>

#include "dialogs.h"

class QFileDialog;
class QWidget;

namespace tk {

/// Dialogs on Qt's own boxes and file dialogs, owned by the active window; they leave the
/// current directory alone.
class QtDialogs : public Dialogs {
public:
  void showStopBox(const QString& text, const QString& title, bool systemModal) override;
  Answer askYesNoCancel(const QString& text, const QString& title) override;
  Answer askYesNo(const QString& text, const QString& title) override;
  QString chooseFileToOpen(const std::vector<FileFilter>& filters, const QString& title,
                           const QStringList& offered) override;
  OpenChoice chooseFileToOpenWith(const std::vector<FileFilter>& filters, const QString& title,
                                  const QStringList& choices, const QStringList& offered) override;
  QString chooseFileToSave(const std::vector<FileFilter>& filters, const QString& title,
                           const QString& folder, bool keepCurrentDirectory,
                           const QString& fileName) override;
  QString chooseFileAndTypeToSave(const std::vector<FileFilter>& filters, const QString& title,
                                  const QString& folder, bool keepCurrentDirectory, const QString& fileName,
                                  std::size_t& type) override;
  bool openAddress(const QString& address) override;

  /// "Text files (*.txt);;Pages (*.htm)" from the pairs, ";" between patterns allowed.
  static QString filterString(const std::vector<FileFilter>& filters);

  /// In a save dialog of several types, the file name's extension follows the type the user
  /// picks, and a name typed without one gets the type's.
  static void followChosenType(QFileDialog& dialog, const std::vector<FileFilter>& filters);

  /// In an open dialog, the offered files' folders come first in the side bar, and entering
  /// one of them selects the newest offered file it holds.
  static void offerInSideBar(QFileDialog& dialog, const QStringList& files);

private:
  /// An open dialog of Qt's own (it has the side bar and the grid a picker goes in) for one
  /// existing file, the offered files in its side bar, its columns in Russian.
  static void prepareToOpen(QFileDialog& dialog, const QStringList& offered);
  /// Shows the dialog; the file chosen, its folder kept for the next dialog, or nothing when
  /// the user cancels.
  std::optional<QString> chosenFile(QFileDialog& dialog);

  // The open dialog starts where the user last chose a file; the current directory stays put.
  QString lastFolder_;
};

}  // namespace tk
