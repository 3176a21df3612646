#include "documentcommands.h"

#include "appstate.h"
#include "backgroundsave.h"
#include "booksave.h"
#include "mainwindow.h"
#include "statusbar.h"
#include "documentfile.h"
#include "documentpath.h"
#include "feedback.h"
#include "openfiletypes.h"
#include "pageimport.h"
#include "pagewriter.h"
#include "phonepageactions.h"
#include "readingmessages.h"
#include "recentfiles.h"
#include "readingpreparation.h"
#include "textstructure.h"
#include "richeditops.h"
#include "startup.h"
#include "systemreason.h"
#include "textstructure.h"

#include <QStringList>

#include <cerrno>
#include <memory>

namespace app {

namespace {

const QString kWarning = QStringLiteral("Внимание");

QString qs(const std::string& text) { return QString::fromStdString(text); }

void reportFile(AppState& state, const QString& what, const files::FileStatus& status) {
  state.kit.dialogs().showStopBox(
      QStringLiteral("%1\n%2\n%3").arg(what, qs(status.path), systemReason(status.error, status.reason)),
      kWarning, false);
}

void showDocumentPath(AppState& state, const std::string& path) {
  state.documentPath = path;
  state.readingNoteShown = false;
  if (state.mainWindow) {
    state.mainWindow->statusBar()->setItemText(1, qs(path));
    state.mainWindow->showDocumentName();
  }
}

// The encoding item is as wide as the name it shows, and hidden for any other format.
void showDocumentEncoding(AppState& state) {
  if (!state.mainWindow) return;
  tk::StatusBar& bar = *state.mainWindow->statusBar();
  const QString name = state.documentEncoding ? encodingName(*state.documentEncoding) : QString();
  bar.setItemText(kEncodingItem, name);
  bar.setItemWidth(kEncodingItem, name.isEmpty() ? 0 : bar.fontMetrics().horizontalAdvance(name) + 12);
}

// What reading mended or left out takes the path's place until the user does something.
void showReadingNote(AppState& state, const QString& note) {
  if (!state.mainWindow || note.isEmpty()) return;
  state.mainWindow->statusBar()->setItemText(1, note);
  state.readingNoteShown = true;
}

}  // namespace

bool settleChanges(AppState& state) {
  // A save still being written decides whether changes are left unsaved.
  finishSaving(state);
  if (!state.editor || !state.editor->document()->isModified()) return true;
  const QString name = qs(docpath::splitDocumentPath(state.documentPath).name);
  switch (state.kit.dialogs().askYesNoCancel(QStringLiteral("Сохранить изменения в «%1»?").arg(name),
                                             QStringLiteral("Несохранённые изменения"))) {
    case tk::Answer::Yes: return saveDocument(state) && finishSaving(state);
    case tk::Answer::No: return true;
    case tk::Answer::Cancel: break;
  }
  return false;
}

namespace {

// An empty document under the given path, on the page's background.
void startEmptyDocument(AppState& state, const std::string& path) {
  state.documentPath = path;
  setValue(*state.editor, QStringLiteral(" "));
  setBackground(*state.editor, state.settings.pageBackground);
  selectionFeedback(state);
  showDocumentPath(state, path);
  state.documentEncoding.reset();
  state.documentBook = {};
  showDocumentEncoding(state);
  state.document = {};
  offerReadingPreparation(state);
}

}  // namespace

void newDocument(AppState& state) {
  if (!state.editor || !settleChanges(state)) return;
  startEmptyDocument(state, newDocumentPath());
}

void openStartDocument(AppState& state) {
  if (!state.editor) return;
  const std::string& start = state.window.startDocument;
  if (start == defaultDocument(state.window.programFolder))
    openDocument(state, start);
  else
    startEmptyDocument(state, start);
}

namespace {

// Reads a file into the editor through the readers, as the converter reads it. The file is read
// and its document made before the editor is touched, so one that cannot be read or is refused
// is said so and the document, its path and the status bar stay as they were; the default
// document missing at start leaves the editor empty under its name.
void openFile(AppState& state, const std::string& path, bool chosen,
              std::optional<codec::TextEncoding> encoding = std::nullopt) {
  RichEdit& edit = *state.editor;
  edit.setUrlDetection(true);
  if (chosen) {
    if (const files::FileStatus readable = docpath::probeReadable(path); !readable) {
      reportFile(state, QStringLiteral("Не удалось прочитать файл"), readable);
      return;
    }
  }
  // Past the limit the file is refused whole rather than cut or loaded for seconds.
  const std::uintmax_t size = docpath::regularFileSize(path).value_or(0);
  if (size > readers::kLargestFileBytes) {
    state.kit.dialogs().showStopBox(refusalText(readers::ReadError::TooLarge, path, size, state.settings),
                                    kWarning, false);
    return;
  }
  const files::FileContents read = files::readWholeFile(path);
  readers::ReadResult result;
  if (read.status) {
    readers::ReadOutcome outcome = readers::readDocumentFile(path, read.bytes, state.settings, {encoding});
    if (const auto* refusal = std::get_if<readers::ReadError>(&outcome)) {
      state.kit.dialogs().showStopBox(refusalText(*refusal, path, size, state.settings), kWarning, false);
      return;
    }
    result = std::move(std::get<readers::ReadResult>(outcome));
  } else if (chosen || read.status.error != ENOENT) {
    reportFile(state, QStringLiteral("Не удалось прочитать файл"), read.status);
    return;
  }
  edit.replaceContent(result.document);
  if (result.page) {
    // The page's background becomes the setting, so that saving it again keeps it, and saving
    // it again writes the kind it was.
    state.settings.pageBackground = phonepage::backgroundSetting(result.page->background);
    setPageKind(state, result.page->kind);
  }
  edit.document()->setModified(false);
  // Any other file has no background of its own: it shows on the page's.
  setBackground(edit, state.settings.pageBackground);
  selectionFeedback(state);
  showDocumentPath(state, path);
  state.documentEncoding = result.encoding;
  state.documentBook = result.book;
  showDocumentEncoding(state);
  showReadingNote(state, readingNote(result));
  if (chosen) rememberRecentFile(path);
  // Only a plain text has its lines as typed, the one kind of document the structure step may
  // rework; judged from the text as read, not from the editor, which would read it twice.
  state.document = {};
  state.document.fromPlainText = result.encoding.has_value();
  state.document.looksHardWrapped =
      state.document.fromPlainText && structure::looksHardWrapped(result.document);
  offerReadingPreparation(state);
}

}  // namespace

void openDocument(AppState& state, const std::string& given) {
  if (!state.editor || !settleChanges(state)) return;
  if (!given.empty()) {
    openFile(state, given, false);
    return;
  }
  QStringList recent;
  for (const std::string& file : recentFiles()) recent << qs(file);
  const tk::OpenChoice chosen = state.kit.dialogs().chooseFileToOpenWith(
      openFileTypes(), QStringLiteral("Выбор файла"), encodingChoices(), recent);
  if (!chosen.path.isEmpty())
    openFile(state, chosen.path.toStdString(), true, encodingOfChoice(chosen.choice));
}

void openChosenFile(AppState& state, const std::string& path) {
  if (state.editor && !path.empty() && settleChanges(state)) openFile(state, path, true);
}

void reopenInEncoding(AppState& state, codec::TextEncoding encoding) {
  if (state.editor && settleChanges(state)) openFile(state, state.documentPath, true, encoding);
}

void endReadingNote(AppState& state) {
  if (!state.readingNoteShown) return;
  state.readingNoteShown = false;
  if (state.mainWindow) state.mainWindow->statusBar()->setItemText(1, qs(state.documentPath));
}

namespace {

// Where Save starts: the document's own folder when the user may write there, the documents
// folder otherwise (a default document beside an installed program), and the page's name.
docpath::FolderAndName saveSuggestion(const AppState& state) {
  docpath::FolderAndName suggested = docpath::splitDocumentPath(state.documentPath);
  if (!docpath::mayWriteIn(suggested.folder)) suggested.folder = documentsFolder();
  suggested.name = docpath::suggestedPageName(suggested.name);
  return suggested;
}

// The file a save under `name` writes: the book of that name, or the page named after it.
std::string savedFile(const std::string& name) {
  if (const auto format = bookFormatOf(name)) return book::bookPath(name, *format);
  return phonepage::pagePath(name);
}

// The name the user settles on in the save dialog, and the type left chosen in it; an empty
// name when cancelled. Another file already there is replaced only when the user says so;
// "Нет" goes back to the dialog.
struct SaveChoice {
  std::string name;
  std::size_t type = 0;
};

SaveChoice chooseSaveName(AppState& state) {
  docpath::FolderAndName suggested = saveSuggestion(state);
  // The dialog starts on the kind of page the document is written as.
  SaveChoice choice{{}, saveTypeOf(state.pageKind)};
  while (true) {
    const QString chosen = state.kit.dialogs().chooseFileAndTypeToSave(
        saveFileTypes(), QStringLiteral("Сохранение файла"), qs(suggested.folder), true, qs(suggested.name),
        choice.type);
    if (chosen.isEmpty()) return {};
    choice.name = docpath::withExtensionDot(chosen.toStdString());
    const std::string written = savedFile(choice.name);
    if (!docpath::replacesAnotherFile(written, state.documentPath)) return choice;
    suggested = docpath::splitDocumentPath(written);
    const QString question =
        QStringLiteral("Файл «%1» уже существует. Заменить его?").arg(qs(suggested.name));
    if (state.kit.dialogs().askYesNo(question, QStringLiteral("Подтверждение сохранения")) == tk::Answer::Yes)
      return choice;
  }
}

}  // namespace

bool saveDocument(AppState& state) {
  if (!state.editor) return false;
  // One save at a time: the one still being written ends, and is told, first.
  finishSaving(state);
  const SaveChoice choice = chooseSaveName(state);
  const std::string& name = choice.name;
  if (name.empty()) return false;
  // A book is written from the document; the page stays as it is.
  if (const auto format = bookFormatOf(name)) return saveBook(state, name, *format);
  // The page's type in the dialog is the kind written, and remembered as the menu's entry is.
  if (const auto kind = pageKindOfSaveType(choice.type); kind && *kind != state.pageKind)
    setPageKind(state, *kind);

  // The page the preview shows (currentPage), made from the document as it is now on the save's
  // thread, replacing the old page only once the new one is complete.
  const std::string pagePath = phonepage::pagePath(name);
  auto snapshot = std::make_shared<const doc::Document>(state.editor->content());
  const int revision = state.editor->document()->revision();
  backgroundSave(state).start(
      pagePath,
      [snapshot, pagePath, settings = state.settings, kind = state.pageKind] {
        return files::writeFileAtomically(pagePath, phonepage::writePage(*snapshot, settings, kind));
      },
      [&state, pagePath, revision](const files::FileStatus& written) {
        if (!written) {
          reportFile(state, QStringLiteral("Не удалось сохранить страницу"), written);
          return;
        }
        // Only what was written is saved: typing meanwhile leaves the document modified.
        if (state.editor->document()->revision() == revision) state.editor->document()->setModified(false);
        // From now on the document is the page: the next Save and the status bar name it.
        showDocumentPath(state, pagePath);
        state.documentEncoding.reset();
        showDocumentEncoding(state);
        rememberRecentFile(pagePath);
      });
  return true;
}

}  // namespace app
