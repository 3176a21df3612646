#pragma once

#include <QWidget>

class QTextBrowser;

namespace app {

/// A small window of its own with the program's short help, read offline from the program.
class HelpWindow : public QWidget {
  Q_OBJECT
public:
  /// A window of its own, closed and deleted with its owner; Esc closes it.
  explicit HelpWindow(QWidget* owner);

  QTextBrowser* browser() const { return browser_; }

private:
  QTextBrowser* browser_;
};

/// Shows the owner's help window, making it the first time, and brings it to the front.
HelpWindow* showHelp(QWidget* owner);

}  // namespace app
