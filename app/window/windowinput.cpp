#include "windowinput.h"

#include "appstate.h"
#include "controlnames.h"
#include "documentcommands.h"
#include "feedback.h"
#include "filedrop.h"
#include "form.h"
#include "phonepageactions.h"
#include "richedit.h"
#include "windowactions.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QKeySequence>
#include <QShortcut>

namespace app {

namespace {

// Each shortcut presses its toolbar button, so it runs exactly what a click runs.
void addShortcut(tk::Form* form, const QKeySequence& keys, QStringView button) {
  auto* target = qobject_cast<QAbstractButton*>(form->control(button));
  if (!target) return;
  auto* shortcut = new QShortcut(keys, form);
  shortcut->setContext(Qt::WindowShortcut);
  QObject::connect(shortcut, &QShortcut::activated, target, &QAbstractButton::click);
}

void openDroppedFile(AppState& state, const std::string& path) {
  state.kit.runHandler(kMainWindow.toString(), kEditor.toString(), [&state, path] {
    openChosenFile(state, path);
    returnFocus(state);
  });
}

}  // namespace

void addKeysAndFileDrop(AppState& state, tk::Form* form) {
  addShortcut(form, QKeySequence::New, kNewButton);
  addShortcut(form, QKeySequence::Open, kOpenButton);
  addShortcut(form, QKeySequence::Save, kSaveButton);
  addShortcut(form, QKeySequence::Bold, kBoldButton);
  addShortcut(form, QKeySequence::Underline, kUnderlineButton);
  // Ctrl+Y redoes wherever the desktop's own keys lack it; in the editor, where they have it,
  // the editor takes the key first.
  addShortcut(form, QKeySequence(Qt::CTRL | Qt::Key_Y), kRedoButton);
  // Ctrl+Q closes as the close button does, asking about unsaved changes.
  addShortcut(form, QKeySequence(Qt::CTRL | Qt::Key_Q), kCloseButton);
  addPreviewShortcut(state, form);
  // The line and column wait for the layout far down a large text, and follow once it is there.
  auto* edit = qobject_cast<RichEdit*>(form->control(kEditor));
  if (edit) QObject::connect(edit, &RichEdit::lineLaidOut, form, [&state] { showCaretPlace(state); });

  auto* drop = new FileDrop([&state](const std::string& path) { openDroppedFile(state, path); }, form);
  drop->watch(form);
  if (edit) drop->watch(edit->viewport());
}

}  // namespace app
