#pragma once

#include <QString>
#include <QStringList>

#include <cstddef>
#include <utility>
#include <vector>

namespace tk {

/// One file type of a file dialog: its description and its patterns ("*.txt", "*.htm;*.html").
using FileFilter = std::pair<QString, QString>;

/// What the open dialog with a choice beside the file gives: the chosen full path (empty on
/// cancel) and the entry of the choice, counted from 0.
struct OpenChoice {
  QString path;
  int choice = 0;
};

/// The answer to a question with three buttons; Esc and closing the box count as Cancel.
enum class Answer { Yes, No, Cancel };

/// The system's message boxes, file dialogs and web opener; tests put their own in place.
class Dialogs {
public:
  virtual ~Dialogs() = default;
  /// A box with the stop icon and OK, kept above other windows.
  virtual void showStopBox(const QString& text, const QString& title = QStringLiteral("Stop"),
                       bool systemModal = true) = 0;
  /// A question with the buttons «Да», «Нет» and «Отмена».
  virtual Answer askYesNoCancel(const QString& text, const QString& title) = 0;
  /// A question with the buttons «Да» and «Нет»; Esc and closing the box count as No.
  virtual Answer askYesNo(const QString& text, const QString& title) = 0;
  /// The open dialog: the chosen full path, or empty on cancel. The offered files (full paths,
  /// the files opened lately, newest first) come first in its side bar.
  virtual QString chooseFileToOpen(const std::vector<FileFilter>& filters, const QString& title,
                                   const QStringList& offered) = 0;
  /// The open dialog with a picker of `choices` under the file types, its first entry shown first.
  /// Dialogs that have no picker give the plain dialog's path and the first entry.
  virtual OpenChoice chooseFileToOpenWith(const std::vector<FileFilter>& filters, const QString& title,
                                          const QStringList& choices, const QStringList& offered) {
    (void)choices;
    return {chooseFileToOpen(filters, title, offered), 0};
  }
  /// The save dialog: the chosen full path, or empty on cancel.
  virtual QString chooseFileToSave(const std::vector<FileFilter>& filters, const QString& title, const QString& folder,
                          bool keepCurrentDirectory, const QString& fileName) = 0;
  /// The save dialog that also tells the type: `type` indexes `filters`, the one shown first
  /// and, once a file is chosen, the one the user left chosen. Dialogs without types of their
  /// own leave it as it was.
  virtual QString chooseFileAndTypeToSave(const std::vector<FileFilter>& filters, const QString& title,
                                          const QString& folder, bool keepCurrentDirectory,
                                          const QString& fileName, std::size_t& type) {
    (void)type;
    return chooseFileToSave(filters, title, folder, keepCurrentDirectory, fileName);
  }
  /// Hands an address to the user's default handler; false when nothing took it.
  virtual bool openAddress(const QString& address) = 0;
};

}  // namespace tk
