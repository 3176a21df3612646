/*
 * Connects the phone preview and the choice of page kind to the main window. Menu entries and the
 * F5 shortcut lead to showPhonePreview, which creates the preview on first use and fills it from
 * currentPage. After that, edits reach it through a delayed timer, and a change of kind reaches it
 * through setPageKind. The lambdas hold the AppState by reference, so it must outlive the form and
 * the preview.
 */
#include "phonepageactions.h"

#include "appstate.h"
#include "controlnames.h"
#include "form.h"
#include "pagekindsetting.h"
#include "pagewriter.h"
#include "phonepreview.h"
#include "richedit.h"
#include "windowactions.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QShortcut>
#include <QTimer>

namespace app {

namespace {

// Typing goes on undisturbed; the preview catches up once the user pauses.
constexpr int kRefreshDelayMs = 150;

tk::Form* mainWindow(const AppState& state) { return state.kit.window(kMainWindow); }

// The preview is looked up among the form's direct children each time instead of being kept in a
// pointer, so null simply means that there is none yet.
PhonePreview* openPreview(const AppState& state) {
  tk::Form* form = mainWindow(state);
  return form ? form->findChild<PhonePreview*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void previewHandler(AppState& state) {
  state.kit.runHandler(kMainWindow.toString(), kPreviewEntry.toString(),
                       [&state] { showPhonePreview(state); });
}

// Read on another thread: on a document near the text limit, reading the page into the
// preview's document takes longer than a keystroke may wait.
void catchUpWithTyping(const AppState& state) {
  // A hidden preview is skipped, which saves writing the page on each pause; showPhonePreview
  // writes it afresh when it is shown again.
  PhonePreview* preview = openPreview(state);
  if (preview && preview->isVisible()) preview->followPage(currentPage(state), state.pageKind);
}

// The form owns the preview and the preview owns the timer, so deleting the preview also ends both
// connections. The editor must exist, because its document is connected here.
PhonePreview* makePreview(AppState& state, tk::Form* form) {
  auto* preview = new PhonePreview(form);
  auto* pending = new QTimer(preview);
  pending->setSingleShot(true);
  pending->setInterval(kRefreshDelayMs);
  QObject::connect(pending, &QTimer::timeout, preview, [&state] { catchUpWithTyping(state); });
  // Starting a running timer sets it back to the full delay: with changes at 0 and 100 ms, the
  // preview catches up once, at about 250 ms.
  QObject::connect(state.editor->document(), &QTextDocument::contentsChanged, pending,
                   [pending] { pending->start(); });
  return preview;
}

}  // namespace

std::string currentPage(const AppState& state) {
  if (!state.editor) return {};
  return phonepage::writePage(state.editor->content(), state.settings, state.pageKind);
}

void addPhonePageEntries(AppState& state, tk::Form* form, QMenu* menu) {
  menu->addSeparator();
  QAction* preview = menu->addAction(QStringLiteral("Просмотр на телефоне"));
  preview->setObjectName(kPreviewEntry.toString());
  preview->setShortcut(QKeySequence(Qt::Key_F5));
  // The window's own shortcut runs it; the entry only shows the key.
  preview->setShortcutContext(Qt::WidgetShortcut);
  form->addControl(kPreviewEntry.toString(), preview);
  QObject::connect(preview, &QAction::triggered, form, [&state] { previewHandler(state); });

  menu->addSeparator();
  // Loaded before the entry is created, so that its check mark matches the stored kind from the
  // start.
  state.pageKind = storedPageKind();
  QAction* kind = menu->addAction(QStringLiteral("Страница для смартфона"));
  kind->setObjectName(kSmartphonePageEntry.toString());
  kind->setCheckable(true);
  kind->setChecked(state.pageKind == phonepage::PageKind::Smartphone);
  form->addControl(kSmartphonePageEntry.toString(), kind);
  // Only the user's choice runs the action; the program sets the check quietly.
  QObject::connect(kind, &QAction::triggered, form, [&state](bool on) {
    state.kit.runHandler(kMainWindow.toString(), kSmartphonePageEntry.toString(), [&state, on] {
      setPageKind(state, on ? phonepage::PageKind::Smartphone : phonepage::PageKind::Classic);
      returnFocus(state);
    });
  });
}

void addPreviewShortcut(AppState& state, tk::Form* form) {
  auto* shortcut = new QShortcut(QKeySequence(Qt::Key_F5), form);
  shortcut->setContext(Qt::WindowShortcut);
  QObject::connect(shortcut, &QShortcut::activated, form, [&state] { previewHandler(state); });
}

void showPhonePreview(AppState& state) {
  tk::Form* form = mainWindow(state);
  if (!form || !state.editor) return;
  PhonePreview* preview = openPreview(state);
  if (!preview) preview = makePreview(state, form);
  // Runs for an existing preview too, so asking again brings it up to date as well as to the
  // front.
  preview->showPage(currentPage(state), state.pageKind);
  preview->show();
  preview->raise();
  preview->activateWindow();
}

void refreshPhonePreview(AppState& state) {
  PhonePreview* preview = openPreview(state);
  if (preview && preview->isVisible()) preview->showPage(currentPage(state), state.pageKind);
}

// The kind goes into the state first, because the refresh at the end reads it from there. Any
// caller also changes the stored kind, so opening a page sets it just as the menu does.
void setPageKind(AppState& state, phonepage::PageKind kind) {
  state.pageKind = kind;
  // setChecked does not emit triggered, so this cannot call back into the menu handler. Without
  // such an entry the cast gives null and only the mark is left out.
  if (auto* entry = qobject_cast<QAction*>(state.kit.control(kMainWindow, kSmartphonePageEntry)))
    entry->setChecked(kind == phonepage::PageKind::Smartphone);
  storePageKind(kind);
  refreshPhonePreview(state);
}

}  // namespace app
