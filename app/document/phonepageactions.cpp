#include "phonepageactions.h"

#include "appstate.h"
#include "mainwindow.h"
#include "pagekindsetting.h"
#include "pagewriter.h"
#include "phonepreview.h"
#include "richedit.h"

#include <QAction>
#include <QTimer>

#include <memory>

namespace app {

namespace {

// Typing goes on undisturbed; the preview catches up once the user pauses.
constexpr int kRefreshDelayMs = 150;

PhonePreview* openPreview(const AppState& state) {
  MainWindow* window = state.mainWindow;
  return window ? window->findChild<PhonePreview*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

// Below this many characters the page is written and read within a frame, and shown at once.
constexpr int kPageMadeAtOnce = 100000;

// Made and read on another thread: on a novel, writing the page and reading it into the
// preview's document take longer than a keystroke may wait. Only the copy of the document is
// made here.
void followTheDocument(const AppState& state, PhonePreview& preview) {
  auto document = std::make_shared<const doc::Document>(state.editor->content());
  preview.followPage([document, settings = state.settings,
                      kind = state.pageKind] { return phonepage::writePage(*document, settings, kind); },
                     state.pageKind);
}

void catchUpWithTyping(const AppState& state) {
  PhonePreview* preview = openPreview(state);
  if (preview && preview->isVisible()) followTheDocument(state, *preview);
}

// A short text's page at once, so that the preview opens showing it; a longer one follows.
void showTheDocument(const AppState& state, PhonePreview& preview) {
  if (state.editor->textLength() < kPageMadeAtOnce)
    preview.showPage(currentPage(state), state.pageKind);
  else
    followTheDocument(state, preview);
}

PhonePreview* makePreview(AppState& state, QWidget* form) {
  auto* preview = new PhonePreview(form);
  auto* pending = new QTimer(preview);
  pending->setSingleShot(true);
  pending->setInterval(kRefreshDelayMs);
  QObject::connect(pending, &QTimer::timeout, preview, [&state] { catchUpWithTyping(state); });
  QObject::connect(state.editor->document(), &QTextDocument::contentsChanged, pending,
                   [pending] { pending->start(); });
  return preview;
}

}  // namespace

std::string currentPage(const AppState& state) {
  if (!state.editor) return {};
  return phonepage::writePage(state.editor->content(), state.settings, state.pageKind);
}

void showPhonePreview(AppState& state) {
  MainWindow* form = state.mainWindow;
  if (!form || !state.editor) return;
  PhonePreview* preview = openPreview(state);
  if (!preview) preview = makePreview(state, form);
  showTheDocument(state, *preview);
  preview->show();
  preview->raise();
  preview->activateWindow();
}

void refreshPhonePreview(AppState& state) {
  PhonePreview* preview = openPreview(state);
  if (preview && preview->isVisible()) showTheDocument(state, *preview);
}

void setPageKind(AppState& state, phonepage::PageKind kind) {
  state.pageKind = kind;
  if (state.mainWindow)
    state.mainWindow->actionSmartphonePage()->setChecked(kind == phonepage::PageKind::Smartphone);
  storePageKind(kind);
  refreshPhonePreview(state);
}

}  // namespace app
