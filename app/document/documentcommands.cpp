#include "documentcommands.h"

#include "appstate.h"
#include "booksave.h"
#include "mainwindow.h"
#include "statusbar.h"
#include "documentpath.h"
#include "feedback.h"
#include "pageimport.h"
#include "pagewriter.h"
#include "phonepageactions.h"
#include "plaintextreader.h"
#include "readingpreparation.h"
#include "richeditops.h"
#include "startup.h"
#include "streamops.h"
#include "systemreason.h"
#include "textstructure.h"

#include <QLocale>

#include <cerrno>

namespace app {

namespace {

const QString kWarning = QStringLiteral("Внимание");

// The other types of the open dialog; pages go by one name in both (pageFileType).
const tk::FileFilter kTextFilter{QStringLiteral("Текстовые файлы"), QStringLiteral("*.txt")};
const tk::FileFilter kAnyFileFilter{QStringLiteral("Все файлы"), QStringLiteral("*")};

QString qs(const std::string& text) { return QString::fromStdString(text); }

void reportFile(AppState& state, const QString& what, const phonepage::FileStatus& status) {
  state.kit.dialogs().showStopBox(
      QStringLiteral("%1\n%2\n%3").arg(what, qs(status.path), systemReason(status.error, status.reason)),
      kWarning, false);
}

// Numbers in messages are written as a Russian reader writes them: a decimal comma, no grouping.
QLocale russianNumbers() {
  QLocale russian(QLocale::Russian, QLocale::Russia);
  russian.setNumberOptions(QLocale::OmitGroupSeparator);
  return russian;
}

void reportTooLarge(AppState& state, const std::string& path, std::uintmax_t size) {
  const double megabytes = static_cast<double>(size) / (1024.0 * 1024.0);
  const double largest = static_cast<double>(docpath::kLargestDocumentBytes) / (1024.0 * 1024.0);
  const QLocale numbers = russianNumbers();
  state.kit.dialogs().showStopBox(
      QStringLiteral("Файл слишком велик\n%1\n%2 МБ; открываются файлы до %3 МБ")
          .arg(qs(path), numbers.toString(megabytes, 'f', 1), numbers.toString(largest)),
      kWarning, false);
}

void showDocumentPath(AppState& state, const std::string& path) {
  if (state.mainWindow) state.mainWindow->statusBar()->setItemText(1, qs(path));
  state.documentPath = path;
}

// Streams a text file into the editor. The file is read before the editor is touched, so one
// that cannot be read is said so and the editor keeps its document; one that is missing may
// leave it empty, quietly.
bool openText(AppState& state, const std::string& path, bool quietWhenMissing) {
  const phonepage::FileContents read = phonepage::readWholeFile(path);
  if (read.status) {
    // Shown as text, a program or a picture would be garbage the user could only lose work over.
    if (!rtf::isTextFile(read.bytes)) {
      state.kit.dialogs().showStopBox(QStringLiteral("Это не текстовый файл"), kWarning, false);
      return false;
    }
    const rtf::Document text = rtf::readPlainText(read.bytes, state.editor->defaultFormat());
    state.editor->replaceContent(text);
    // Judged from the text as read, not from the editor: that would read a large text twice.
    state.document = {};
    state.document.fromPlainText = true;
    state.document.looksHardWrapped = structure::looksHardWrapped(text);
    return true;
  }
  if (quietWhenMissing && read.status.error == ENOENT) {
    state.editor->replaceContent({});
    state.document = {};
    state.document.fromPlainText = true;
    return true;
  }
  reportFile(state, QStringLiteral("Не удалось прочитать файл"), read.status);
  return false;
}

// Imports a page into the editor, in memory; false when it was refused. A page that cannot be
// read is refused as what it is not.
bool openPage(AppState& state, const std::string& path) {
  RichEdit& edit = *state.editor;
  const phonepage::FileContents read = phonepage::readWholeFile(path);
  const std::optional<phonepage::ImportResult> page = phonepage::importPage(read.bytes, state.settings);
  if (!page) {
    state.kit.dialogs().showStopBox(QStringLiteral("Это не формат ") + qs(state.settings.productName),
                                    kWarning, false);
    return false;
  }
  edit.replaceContent(page->document);
  // A page has its paragraphs: nothing of a plain text's lines.
  state.document = {};
  setBackground(edit, page->background);
  // The page's background becomes the setting, so that saving it again keeps it.
  state.settings.pageBackground = phonepage::backgroundSetting(page->background);
  // Saving the page again writes the kind it was.
  setPageKind(state, page->kind);
  return true;
}

}  // namespace

bool settleChanges(AppState& state) {
  if (!state.editor || !state.editor->document()->isModified()) return true;
  switch (state.kit.dialogs().askYesNoCancel(QStringLiteral("Сохранить изменения в странице?"),
                                             QStringLiteral("Несохранённые изменения"))) {
    case tk::Answer::Yes: return saveDocument(state);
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

void openFile(AppState& state, const std::string& path, bool chosen) {
  RichEdit& edit = *state.editor;
  edit.setUrlDetection(true);
  if (chosen) {
    // The user picked this file: one that vanished or cannot be read is said so, and the
    // document stays as it was.
    if (const phonepage::FileStatus readable = docpath::probeReadable(path); !readable) {
      reportFile(state, QStringLiteral("Не удалось прочитать файл"), readable);
      return;
    }
  }
  // Past the limit the file is refused whole rather than cut or loaded for seconds.
  if (const auto size = docpath::regularFileSize(path); size && *size > docpath::kLargestDocumentBytes) {
    reportTooLarge(state, path, *size);
    return;
  }
  if (phonepage::isPagePath(path)) {
    if (!openPage(state, path)) return;
  } else if (!openText(state, path, !chosen)) {
    // A missing default document at start leaves the editor empty under its name.
    return;
  }
  edit.document()->setModified(false);
  // A text has no background of its own: it shows on the page's.
  setBackground(edit, state.settings.pageBackground);
  selectionFeedback(state);
  showDocumentPath(state, path);
  offerReadingPreparation(state);
}

}  // namespace

void openDocument(AppState& state, const std::string& given) {
  if (!state.editor || !settleChanges(state)) return;
  if (!given.empty()) {
    openFile(state, given, false);
    return;
  }
  const std::string path =
      state.kit.dialogs()
          .chooseFileToOpen({kTextFilter, pageFileType(), kAnyFileFilter}, QStringLiteral("Выбор файла"))
          .toStdString();
  if (!path.empty()) openFile(state, path, true);
}

void openChosenFile(AppState& state, const std::string& path) {
  if (state.editor && !path.empty() && settleChanges(state)) openFile(state, path, true);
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
  const SaveChoice choice = chooseSaveName(state);
  const std::string& name = choice.name;
  if (name.empty()) return false;
  // A book is written from the document; the page stays as it is.
  if (const auto format = bookFormatOf(name)) return saveBook(state, name, *format);
  // The page's type in the dialog is the kind written, and remembered as the menu's entry is.
  if (const auto kind = pageKindOfSaveType(choice.type); kind && *kind != state.pageKind)
    setPageKind(state, *kind);

  // The page the preview shows, replacing the old page only once the new one is complete.
  const std::string pagePath = phonepage::pagePath(name);
  const phonepage::FileStatus written = phonepage::writeFileAtomically(pagePath, currentPage(state));
  if (!written) {
    reportFile(state, QStringLiteral("Не удалось сохранить страницу"), written);
    return false;
  }
  state.editor->document()->setModified(false);
  // From now on the document is the page: the next Save and the status bar name it.
  showDocumentPath(state, pagePath);
  return true;
}

}  // namespace app
