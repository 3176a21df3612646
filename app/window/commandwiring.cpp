#include "commandwiring.h"

#include "appstate.h"
#include "documentcommands.h"
#include "feedback.h"
#include "filedrop.h"
#include "form.h"
#include "formatactions.h"
#include "phonepageactions.h"
#include "richeditops.h"
#include "windowactions.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QKeySequence>
#include <QShortcut>

namespace app {

namespace {

// Each shortcut presses its toolbar button, so it runs exactly what a click runs.
void addShortcut(tk::Form* form, const QKeySequence& keys, const char* button) {
  auto* target = qobject_cast<QAbstractButton*>(form->control(QString::fromLatin1(button)));
  if (!target) return;
  auto* shortcut = new QShortcut(keys, form);
  shortcut->setContext(Qt::WindowShortcut);
  QObject::connect(shortcut, &QShortcut::activated, target, &QAbstractButton::click);
}

}  // namespace

void wireCommands(AppState& state, tk::Form* form) {
  CommandHooks& h = state.hooks;
  auto onEditor = [&state](void (*operation)(RichEdit&)) {
    return [&state, operation] {
      if (state.HED) operation(*state.HED);
    };
  };
  // Formats and history steps change the selection's state without moving it: the toolbar
  // shows the change at once, so a second Bold takes bold off again.
  auto thenFeedback = [&state](std::function<void()> action) {
    return [&state, action = std::move(action)] {
      action();
      refreshSelectionFeedback(state);
    };
  };
  h.NEW_FILE = [&state] { NEW_FILE(state); };
  h.OPEN_FILE = [&state](const std::string& path) { OPEN_FILE(state, path); };
  h.OPEN_START = [&state] { openStartDocument(state); };
  h.SAVE_FILE = [&state] { SAVE_FILE(state); };
  h.SETFONTBOLDRTF = [&state](bool on) {
    SETFONTBOLDRTF(state, u"WinRTF", u"EditRTF", on);
    refreshSelectionFeedback(state);
  };
  h.SETFONTUNDERLINERTF = [&state](bool on) {
    SETFONTUNDERLINERTF(state, u"WinRTF", u"EditRTF", on);
    refreshSelectionFeedback(state);
  };
  h.SETSIZE = thenFeedback([&state] { SETSIZE(state); });
  h.SETTEXTCLR = thenFeedback([&state] { SETTEXTCLR(state); });
  h.SETFONCLR = thenFeedback([&state] {
    SETFONCLR(state);
    // The background is no part of the document, so the preview is told.
    refreshPhonePreview(state);
  });
  h.UNDORTF = thenFeedback(onEditor(&UNDORTF));
  h.REDORTF = thenFeedback(onEditor(&REDORTF));
  h.COPYRTF = onEditor(&COPYRTF);
  h.CUTRTF = onEditor(&CUTRTF);
  h.PASTERTF = onEditor(&PASTERTF);
  h.SELECTALL = [&state] {
    if (state.HED) state.HED->selectWholeText();
  };
  h.PHONEPREVIEW = [&state] { showPhonePreview(state); };
  h.SMARTPHONEPAGE = [&state](bool on) {
    setPageKind(state, on ? phonepage::PageKind::Smartphone : phonepage::PageKind::Classic);
  };
  h.SELCHANGE = [&state] { selectionFeedback(state); };
  h.BACKRTF = onEditor(&::BACKRTF);

  if (!form) return;
  addShortcut(form, QKeySequence::New, "Btn_New");
  addShortcut(form, QKeySequence::Open, "Btn_Open");
  addShortcut(form, QKeySequence::Save, "Btn_Save");
  addShortcut(form, QKeySequence::Bold, "Btn_Bold");
  addShortcut(form, QKeySequence::Underline, "Btn_Under");
  // Ctrl+Y redoes wherever the desktop's own keys lack it; in the editor, where they have it,
  // the editor takes the key first.
  addShortcut(form, QKeySequence(Qt::CTRL | Qt::Key_Y), "Btn_Redo");
  // Ctrl+Q closes as the close button does, asking about unsaved changes.
  addShortcut(form, QKeySequence(Qt::CTRL | Qt::Key_Q), "btnClose");
  addPreviewShortcut(state, form);
  // The line and column wait for the layout far down a large text, and follow once it is there.
  if (auto* edit = qobject_cast<RichEdit*>(form->control(u"EditRTF")))
    QObject::connect(edit, &RichEdit::lineLaidOut, form, [&state] { showCaretPlace(state); });

  auto* drop = new FileDrop(
      [&state](const std::string& path) {
        state.kit.raise(QStringLiteral("WinRTF"), QStringLiteral("EditRTF"), [&state, path] {
          openChosenFile(state, path);
          app::BACKRTF(state);
        });
      },
      form);
  drop->watch(form);
  if (auto* edit = qobject_cast<QWidget*>(form->control(u"EditRTF")))
    if (auto* area = qobject_cast<QAbstractScrollArea*>(edit)) drop->watch(area->viewport());
}

}  // namespace app
