#include "documentcommands.h"

#include "appstate.h"
#include "booksave.h"
#include "documentpath.h"
#include "feedback.h"
#include "formatactions.h"
#include "pagefile.h"
#include "phoneimport.h"
#include "phonepageactions.h"
#include "richeditops.h"
#include "streamops.h"
#include "systemreason.h"
#include "workingfolder.h"

#include <cerrno>

namespace app {

namespace {

const QString kWarning = QStringLiteral("Внимание");

QString qs(const std::string& text) { return QString::fromStdString(text); }

void reportFile(AppState& state, const QString& what, const phonepage::FileStatus& status) {
  state.kit.dialogs().msgStop(
      QStringLiteral("%1\n%2\n%3").arg(what, qs(status.path), systemReason(status.error, status.reason)),
      kWarning, false);
}

// The working file in this copy's own folder, made on first use; empty when the folder
// cannot be made, which is then reported.
std::string workingFile(AppState& state) {
  if (const phonepage::FileStatus folder = state.work.ensure(); !folder) {
    reportFile(state, QStringLiteral("Не удалось создать рабочую папку"), folder);
    return {};
  }
  return state.work.file(WorkingFolder::kWorkingFile);
}

void reportTooLarge(AppState& state, const std::string& path, std::uintmax_t size) {
  const double megabytes = static_cast<double>(size) / (1024.0 * 1024.0);
  const double largest = static_cast<double>(docpath::kLargestDocumentBytes) / (1024.0 * 1024.0);
  state.kit.dialogs().msgStop(
      QStringLiteral("Файл слишком велик\n%1\n%2 МБ; открываются файлы до %3 МБ")
          .arg(qs(path), QString::number(megabytes, 'f', 1), QString::number(largest)),
      kWarning, false);
}

void showDocumentPath(AppState& state, const std::string& path) {
  state.kit.setProperty(u"WinRTF", u"StatusBar", u"Item", qs(path), 1);
  state.window.CFILEEDIT = path;
}

// The editor's whole document as RTF in a fresh file beside the working file, renamed over it
// once complete: a failed write leaves the working file as it was, and a link in its place is
// replaced, never followed.
phonepage::FileStatus streamOutToWorkingFile(RichEdit& edit, const std::string& working) {
  const std::string fresh = working + ".part";
  if (const phonepage::FileStatus out = STREAMOUT(edit, fresh, 2); !out) return out;
  return docpath::publishWorkingFile(fresh, working);
}

// Streams a file into the editor. The file is read before the editor is touched, so one that
// cannot be read is said so and the editor keeps its document; one that is missing may leave
// it empty, quietly.
bool streamDocumentIn(AppState& state, const std::string& path, int format, bool quietWhenMissing = false) {
  const phonepage::FileContents read = phonepage::readWholeFile(path);
  if (read.status) {
    streamInBytes(*state.HED, read.bytes, format);
    return true;
  }
  if (quietWhenMissing && read.status.error == ENOENT) {
    state.HED->replaceContent({});
    return true;
  }
  reportFile(state, QStringLiteral("Не удалось прочитать файл"), read.status);
  return false;
}

// Imports a page into the editor; false when it was refused or could not be carried over.
bool openPage(AppState& state, const std::string& path) {
  RichEdit& edit = *state.HED;
  const std::string working = workingFile(state);
  if (working.empty()) return false;
  const phonepage::PageOpenResult page = phonepage::importPageFile(path, working, state.settings);
  if (page.outcome == phonepage::PageOpenOutcome::NotAPage) {
    state.kit.dialogs().msgStop(QStringLiteral("Это не формат ") + qs(state.settings.CNAMEAPP), kWarning,
                                false);
    return false;
  }
  if (page.outcome == phonepage::PageOpenOutcome::WriteFailed) {
    reportFile(state, QStringLiteral("Не удалось записать файл"), page.status);
    return false;
  }
  if (!streamDocumentIn(state, working, 2)) return false;
  SETBACKCOLORRTF(edit, page.background);
  // The page's background becomes the setting, so that saving it again keeps it.
  state.settings.AFONCLR = phonepage::backgroundSetting(page.background);
  // Saving the page again writes the kind it was.
  setPageKind(state, page.kind);
  return true;
}

}  // namespace

bool settleChanges(AppState& state) {
  if (!state.HED || !MODIFYRTF(*state.HED, 0)) return true;
  switch (state.kit.dialogs().askYesNoCancel(QStringLiteral("Сохранить изменения в странице?"),
                                             QStringLiteral("Несохранённые изменения"))) {
    case tk::Answer::Yes: return SAVE_FILE(state);
    case tk::Answer::No: return true;
    case tk::Answer::Cancel: break;
  }
  return false;
}

void NEW_FILE(AppState& state) {
  if (!state.HED || !settleChanges(state)) return;
  const std::string path = state.window.PATHAPP + "/noname";
  state.window.CFILEEDIT = path;
  SETVALUERTF(*state.HED, QStringLiteral(" "));
  SETTEXTMODE(*state.HED, 2);
  selectionFeedback(state);
  showDocumentPath(state, path);
}

namespace {

void openDocument(AppState& state, const std::string& path, bool chosen) {
  RichEdit& edit = *state.HED;
  AUTOURLDETECT(edit, true);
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
  if (docpath::isPagePath(path)) {
    if (!openPage(state, path)) return;
  } else if (!streamDocumentIn(state, path, 1, !chosen)) {
    // A missing default document at start leaves the editor empty under its name.
    return;
  }
  MODIFYRTF(edit, 1);
  selectionFeedback(state);
  showDocumentPath(state, path);
}

}  // namespace

void OPEN_FILE(AppState& state, const std::string& given) {
  if (!state.HED || !settleChanges(state)) return;
  if (!given.empty()) {
    openDocument(state, given, false);
    return;
  }
  const std::string path = state.kit.dialogs()
                               .getFile({{QStringLiteral("Исходный текстовый файл"), QStringLiteral("*.txt")},
                                         {QStringLiteral("Файл для телефона "), QStringLiteral("*.htm")}},
                                        QStringLiteral("Выбор файла"))
                               .toStdString();
  if (!path.empty()) openDocument(state, path, true);
}

void openChosenFile(AppState& state, const std::string& path) {
  if (state.HED && !path.empty() && settleChanges(state)) openDocument(state, path, true);
}

bool SAVE_FILE(AppState& state) {
  if (!state.HED) return false;
  const docpath::FolderAndName suggested = docpath::splitDocumentPath(state.window.CFILEEDIT);
  const QString chosen =
      state.kit.dialogs().putFile(saveFileTypes(), QStringLiteral("Сохранение файла"), qs(suggested.folder),
                                  true, qs(docpath::suggestedPageName(suggested.name)));
  if (chosen.isEmpty()) return false;
  // A book is written from the document; the page and its working file stay as they are.
  if (const auto format = bookFormatOf(chosen.toStdString()))
    return saveBook(state, chosen.toStdString(), *format);
  const std::string name = docpath::withExtensionDot(chosen.toStdString());

  const std::string working = workingFile(state);
  if (working.empty()) return false;
  if (const phonepage::FileStatus out = streamOutToWorkingFile(*state.HED, working); !out) {
    reportFile(state, QStringLiteral("Не удалось записать файл"), out);
    return false;
  }
  const phonepage::PageSaveResult page =
      phonepage::CREATEHTMFILE(working, name, state.settings, state.pageKind);
  if (!page.status) {
    reportFile(state, QStringLiteral("Не удалось сохранить страницу"), page.status);
    return false;
  }
  MODIFYRTF(*state.HED, 1);
  return true;
}

}  // namespace app
