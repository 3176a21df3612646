/*
 * Decides from the document's flags whether the reading command is enabled and offered, and
 * carries it out. The command takes the editor's content, has it restructured, puts the result
 * back only if something changed, and turns the report into a status bar note either way.
 */
#include "readingpreparation.h"

#include "appstate.h"
#include "mainwindow.h"
#include "readingofferbar.h"
#include "richedit.h"
#include "statusbar.h"
#include "statusnote.h"

#include <QAction>

namespace app {

namespace {

// The path is read through `state` when the note ends, not when it is shown. StatusNote::of keeps
// the function from its first call, so `state` must outlive the status bar.
void showNote(AppState& state, const QString& text) {
  if (!state.mainWindow || !state.editor) return;
  StatusNote::of(*state.mainWindow->statusBar(), [&state] {
    return QString::fromStdString(state.documentPath);
  }).show(text, state.editor->document());
}

}  // namespace

QString preparationNote(const structure::Report& report) {
  if (report.layout == structure::Layout::Formatted)
    return QStringLiteral("Текст с оформлением не перестраивается");
  if (!report.changed()) return QStringLiteral("Соединять нечего: каждая строка — абзац, глав не найдено");
  // Short enough for the status bar's first item at the window's usual width.
  return QStringLiteral("Соединено строк: %1, глав: %2").arg(report.linesJoined).arg(report.chapters);
}

// The offer is withdrawn here too, as the command can be run without the bar's button, and a run
// that changes nothing makes no edit to take the bar away.
void prepareForReadingAction(AppState& state) {
  if (!state.editor || !state.document.fromPlainText) return;
  if (state.mainWindow) state.mainWindow->readingOffer()->withdraw();
  const structure::Structured prepared =
      structure::prepareForReading(state.editor->content(), state.settings);
  // Nothing found changes nothing, not even the undo history.
  if (prepared.report.changed()) state.editor->replaceContentAsOneStep(prepared.document);
  // Comes after the replacement: the note watches the document for edits, and one made later would
  // end it.
  showNote(state, preparationNote(prepared.report));
}

void offerReadingPreparation(AppState& state) {
  if (!state.mainWindow || !state.editor) return;
  QAction* command = state.mainWindow->actionPrepareForReading();
  command->setEnabled(state.document.fromPlainText);
  ReadingOfferBar* offer = state.mainWindow->readingOffer();
  if (!state.document.fromPlainText || !state.document.looksHardWrapped) {
    offer->withdraw();
    return;
  }
  // Both values go in with one arg() call, so a "%2" inside the command's text would stay as it
  // is.
  offer->offer(QStringLiteral("Строки текста разбиты по ширине. «%1» (%2) соединит их в абзацы.")
                   .arg(command->text(), command->shortcut().toString(QKeySequence::NativeText)));
}

}  // namespace app
