#include "handedfile.h"

#include "appstate.h"
#include "mainwindow.h"

#include <QApplication>
#include <QTimer>

namespace app {

namespace {

// How often a file that waits for a dialog to close looks again.
constexpr int kDialogPollMs = 200;

void bringToFront(QWidget& form) {
  form.setWindowState(form.windowState() & ~Qt::WindowMinimized);
  form.show();
  form.raise();
  form.activateWindow();
}

}  // namespace

void openHandedFile(AppState& state, const std::string& path) {
  MainWindow* form = state.mainWindow;
  if (!form) return;
  // The user is answering a dialog; a document changing under it would surprise them.
  if (QApplication::activeModalWidget()) {
    QTimer::singleShot(kDialogPollMs, form, [&state, path] { openHandedFile(state, path); });
    return;
  }
  bringToFront(*form);
  form->openFile(path);
}

}  // namespace app
