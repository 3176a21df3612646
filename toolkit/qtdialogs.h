#pragma once

#include "dialogs.h"

class QWidget;

namespace tk {

/// Dialogs on Qt's own boxes and file dialogs, owned by the active window.
class QtDialogs : public Dialogs {
public:
  void msgStop(const QString& text, const QString& title, bool systemModal) override;
  QString getFile(const std::vector<FileFilter>& filters, const QString& title) override;
  QString putFile(const std::vector<FileFilter>& filters, const QString& title,
                  const QString& folder, bool keepCurrentDirectory,
                  const QString& fileName) override;
  bool openAddress(const QString& address) override;

  /// "Text files (*.txt);;Pages (*.htm)" from the pairs, ";" between patterns allowed.
  static QString filterString(const std::vector<FileFilter>& filters);
};

}  // namespace tk
