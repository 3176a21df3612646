/*
 * Builds the help window around a read-only text browser and keeps one per owner: showHelp looks
 * for an existing window among the owner's children before it makes another.
 */
#include "helpwindow.h"

#include "controlnames.h"
#include "helptext.h"

#include <QKeySequence>
#include <QShortcut>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

namespace app {

// Qt::Window gives it a frame of its own although it has a parent.
HelpWindow::HelpWindow(QWidget* owner) : QWidget(owner, Qt::Window), browser_(new QTextBrowser(this)) {
  setObjectName(kHelpWindow.toString());
  setWindowTitle(QStringLiteral("Справка — Lectorel"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser_);
  browser_->setObjectName(kHelpText.toString());
  // The help stays offline: a link would lead the user away from it.
  browser_->setOpenLinks(false);
  browser_->document()->setDocumentMargin(12);
  browser_->setHtml(helpText());
  resize(520, 600);
  auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  // Closing only hides the window, as WA_DeleteOnClose is not set, so showHelp finds it again.
  connect(close, &QShortcut::activated, this, &QWidget::close);
}

HelpWindow* showHelp(QWidget* owner) {
  // Only direct children count, so a help window belonging to a nested widget is not taken for
  // this owner's.
  auto* help = owner->findChild<HelpWindow*>(QString(), Qt::FindDirectChildrenOnly);
  if (!help) help = new HelpWindow(owner);
  help->show();
  help->raise();
  help->activateWindow();
  return help;
}

}  // namespace app
