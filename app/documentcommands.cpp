#include "documentcommands.h"

#include "appstate.h"
#include "documentpath.h"
#include "feedback.h"
#include "formatactions.h"
#include "pagefile.h"
#include "phonepageactions.h"
#include "richeditops.h"
#include "streamops.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace app {

namespace {

const QString kWarning = QStringLiteral("Внимание");

QString qs(const std::string& text) { return QString::fromStdString(text); }

void reportFile(AppState& state, const QString& what, const phonepage::FileStatus& status) {
  state.kit.dialogs().msgStop(QStringLiteral("%1\n%2\n%3").arg(what, qs(status.path), qs(status.reason)), kWarning,
                              false);
}

void reportTooLarge(AppState& state, const std::string& path, std::uintmax_t size) {
  const double megabytes = static_cast<double>(size) / (1024.0 * 1024.0);
  const double largest = static_cast<double>(docpath::kLargestDocumentBytes) / (1024.0 * 1024.0);
  state.kit.dialogs().msgStop(QStringLiteral("Файл слишком велик\n%1\n%2 МБ; открываются файлы до %3 МБ")
                                  .arg(qs(path), QString::number(megabytes, 'f', 1), QString::number(largest)),
                              kWarning, false);
}

void showDocumentPath(AppState& state, const std::string& path) {
  state.kit.setProperty(u"WinRTF", u"StatusBar", u"Item", qs(path), 1);
  state.settings.CFILEEDIT = path;
}

// The editor's whole document as RTF in this process's own working file.
phonepage::FileStatus streamOutPrivately(RichEdit& edit, const std::string& file) {
  errno = 0;
  if (STREAMOUT(edit, file, 2)) return {file, 0, {}};
  const int error = errno != 0 ? errno : EIO;
  std::error_code ignored;
  std::filesystem::remove(file, ignored);
  return {docpath::absoluteInCurrentDirectory(docpath::kWorkingFile), error, std::strerror(error)};
}

// Imports a page into the editor; false when it was refused or could not be carried over.
bool openPage(AppState& state, const std::string& path) {
  RichEdit& edit = *state.HED;
  const std::string working = docpath::privateWorkingFile();
  const phonepage::PageOpenResult page = phonepage::importPageFile(path, working, state.settings);
  if (page.outcome == phonepage::PageOpenOutcome::NotAPage) {
    state.kit.dialogs().msgStop(QStringLiteral("Это не формат ") + qs(state.settings.CNAMEAPP), kWarning, false);
    return false;
  }
  if (page.outcome == phonepage::PageOpenOutcome::WriteFailed) {
    std::error_code ignored;
    std::filesystem::remove(working, ignored);
    phonepage::FileStatus status = page.status;
    status.path = docpath::absoluteInCurrentDirectory(docpath::kWorkingFile);
    reportFile(state, QStringLiteral("Не удалось записать файл"), status);
    return false;
  }
  SETBACKCOLORRTF(edit, rtf::Color{page.background.red, page.background.green, page.background.blue});
  // Saving the page again writes the kind it was.
  setPageKind(state, page.kind);
  // Read back from this process's own file, so another copy of the program working in the same
  // directory cannot slip its document in between; the shared file then holds it as before.
  STREAMIN(edit, working, 2);
  docpath::publishWorkingFile(working);
  return true;
}

}  // namespace

void NEW_FILE(AppState& state) {
  if (!state.HED) return;
  const std::string path = state.settings.PATHAPP + "/noname";
  state.settings.CFILEEDIT = path;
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
  } else {
    STREAMIN(edit, path, 1);
  }
  MODIFYRTF(edit, 1);
  selectionFeedback(state);
  showDocumentPath(state, path);
}

}  // namespace

void OPEN_FILE(AppState& state, const std::string& given) {
  if (!state.HED) return;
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
  if (state.HED && !path.empty()) openDocument(state, path, true);
}

void SAVE_FILE(AppState& state) {
  if (!state.HED) return;
  const docpath::FolderAndName suggested = docpath::splitDocumentPath(state.settings.CFILEEDIT);
  const QString chosen = state.kit.dialogs().putFile({{QStringLiteral("Файл htm"), QStringLiteral("*.htm")}},
                                                     QStringLiteral("Сохранение файла"), qs(suggested.folder),
                                                     false, qs(suggested.name));
  if (chosen.isEmpty()) return;
  const std::string name = docpath::withExtensionDot(chosen.toStdString());

  const std::string working = docpath::privateWorkingFile();
  if (const phonepage::FileStatus out = streamOutPrivately(*state.HED, working); !out) {
    reportFile(state, QStringLiteral("Не удалось записать файл"), out);
    return;
  }
  if (const phonepage::FileStatus published = docpath::publishWorkingFile(working); !published) {
    reportFile(state, QStringLiteral("Не удалось записать файл"), published);
    return;
  }
  const phonepage::PageSaveResult page =
      phonepage::CREATEHTMFILE(std::string(docpath::kWorkingFile), name, state.settings, state.pageKind);
  if (!page.status) {
    reportFile(state, QStringLiteral("Не удалось сохранить страницу"), page.status);
    return;
  }
  MODIFYRTF(*state.HED, 1);
}

}  // namespace app
