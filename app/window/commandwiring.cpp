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
      if (state.editor) operation(*state.editor);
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
  h.newDocument = [&state] { newDocument(state); };
  h.openDocument = [&state](const std::string& path) { openDocument(state, path); };
  h.openAtStart = [&state] { openStartDocument(state); };
  h.saveAsPage = [&state] { saveAsPage(state); };
  h.boldAction = [&state](bool on) {
    boldAction(state, u"WinRTF", u"EditRTF", on);
    refreshSelectionFeedback(state);
  };
  h.underlineAction = [&state](bool on) {
    underlineAction(state, u"WinRTF", u"EditRTF", on);
    refreshSelectionFeedback(state);
  };
  h.applySize = thenFeedback([&state] { applySize(state); });
  h.applyTextColor = thenFeedback([&state] { applyTextColor(state); });
  h.applyPageBackground = thenFeedback([&state] {
    applyPageBackground(state);
    // The background is no part of the document, so the preview is told.
    refreshPhonePreview(state);
  });
  h.undoEdit = thenFeedback(onEditor(&undoEdit));
  h.redoEdit = thenFeedback(onEditor(&redoEdit));
  h.copySelection = onEditor(&copySelection);
  h.cutSelection = onEditor(&cutSelection);
  h.pasteClipboard = onEditor(&pasteClipboard);
  h.selectAll = [&state] {
    if (state.editor) state.editor->selectWholeText();
  };
  h.showPhonePreview = [&state] { showPhonePreview(state); };
  h.setSmartphonePage = [&state](bool on) {
    setPageKind(state, on ? phonepage::PageKind::Smartphone : phonepage::PageKind::Classic);
  };
  h.selectionChanged = [&state] { selectionFeedback(state); };
  h.returnFocus = onEditor(&::focusEditor);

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
        state.kit.runHandler(QStringLiteral("WinRTF"), QStringLiteral("EditRTF"), [&state, path] {
          openChosenFile(state, path);
          app::returnFocus(state);
        });
      },
      form);
  drop->watch(form);
  if (auto* edit = qobject_cast<QWidget*>(form->control(u"EditRTF")))
    if (auto* area = qobject_cast<QAbstractScrollArea*>(edit)) drop->watch(area->viewport());
}

}  // namespace app
