#include "pagecommand.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "documentfile.h"
#include "inputlog.h"
#include "inputmessages.h"
#include "messagecatalogue.h"
#include "outputcommits.h"
#include "pageimport.h"
#include "pagewriter.h"
#include "runeach.h"
#include "stagingfolders.h"
#include "textstructure.h"

namespace cli {
namespace {

// The result is a view into `path`, so it must not outlive that text; a path ending in '/' gives
// an empty name.
std::string_view fileNameOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string sameFileKey(const std::string& path) {
  std::error_code error;
  // A page usually does not exist before its first write, so the path is resolved as far as it
  // exists. If that fails, the key is normalised by spelling alone and follows no links.
  const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
  return error ? std::filesystem::path(path).lexically_normal().string() : canonical.string();
}

std::string placedIn(std::string path, const std::optional<std::string>& folder) {
  if (!folder) return path;
  std::string target = *folder;
  // "out" and "out/" both turn "in/a.htm" into "out/a.htm".
  if (target.empty() || target.back() != '/') target += '/';
  target += fileNameOf(path);
  return target;
}

readers::ReadOutcome documentOfInput(std::string_view path, std::string_view bytes, const Settings& settings,
                                     const InputOptions& options) {
  readers::ReadOutcome read = readers::readDocumentFile(path, bytes, settings, {options.encoding});
  auto* text = std::get_if<readers::ReadResult>(&read);
  // Only a plain text has its lines as they were typed; every other format has paragraphs.
  if (text != nullptr && text->encoding && options.lines == TextLines::Structured)
    text->document = structure::prepareForReading(text->document, settings).document;
  return read;
}

std::string pageOfInput(const readers::ReadResult& input, const Settings& settings,
                        std::optional<phonepage::PageKind> told, bool pageKeepsBackground) {
  Settings written = settings;
  if (pageKeepsBackground && input.page)
    written.pageBackground = phonepage::backgroundSetting(input.page->background);
  const phonepage::PageKind own = input.page ? input.page->kind : phonepage::PageKind::Classic;
  return phonepage::writePage(input.document, written, told.value_or(own));
}

std::optional<std::string> pageForInput(std::string_view path, std::string_view bytes,
                                        const Settings& settings, std::optional<phonepage::PageKind> told,
                                        bool pageKeepsBackground, const InputOptions& options) {
  const readers::ReadOutcome read = documentOfInput(path, bytes, settings, options);
  const auto* input = std::get_if<readers::ReadResult>(&read);
  if (input == nullptr) return std::nullopt;
  return pageOfInput(*input, settings, told, pageKeepsBackground);
}

std::string pageTarget(std::string_view input, const std::optional<std::string>& folder) {
  return placedIn(phonepage::pagePath(input), folder);
}

namespace {

// The document route's answer for an RTF, its page staged as the paragraphs are read so that
// neither the document nor the page is held whole: an RTF is never a page of the program's own,
// so its page takes the kind told or the classic one, and nothing is done to its document first.
PageFileResult pageOfRtfInput(const std::string& input, std::string_view rtf, const Settings& settings,
                              std::optional<phonepage::PageKind> told, const std::string& staging,
                              PageFileResult result) {
  if (sameFileKey(result.page) == sameFileKey(input)) {
    result.outcome = PageOutcome::Refused;
    result.refusal = readers::ReadError::NotAPage;
    result.status.path = input;
    return result;
  }
  result.staged.emplace(result.page, std::string_view{}, staging);
  phonepage::stagePageOfRtf(*result.staged, rtf, settings, told.value_or(phonepage::PageKind::Classic),
                            &result.repairs);
  result.status = result.staged->status();
  if (!result.status) {
    result.outcome = PageOutcome::WriteFailed;
    result.staged.reset();
  }
  return result;
}

}  // namespace

PageFileResult stagePage(const std::string& input, const std::optional<std::string>& folder,
                         const Settings& settings, std::optional<phonepage::PageKind> told,
                         bool pageKeepsBackground, const InputOptions& options, const std::string& staging) {
  PageFileResult result;
  result.page = pageTarget(input, folder);
  const files::FileContents contents = files::readWholeFile(input);
  if (!contents.status) {
    result.outcome = PageOutcome::Unreadable;
    result.status = contents.status;
    return result;
  }
  if (readers::readsAsRtf(input, contents.bytes))
    return pageOfRtfInput(input, contents.bytes, settings, told, staging, std::move(result));
  const readers::ReadOutcome read = documentOfInput(input, contents.bytes, settings, options);
  if (const auto* refusal = std::get_if<readers::ReadError>(&read)) {
    result.outcome = PageOutcome::Refused;
    result.refusal = *refusal;
    result.status.path = input;
    return result;
  }
  const auto& document = std::get<readers::ReadResult>(read);
  // A page of the program's own is saved again in place; any other web page is the user's
  // original, which its page must not replace.
  if (!document.page && sameFileKey(result.page) == sameFileKey(input)) {
    result.outcome = PageOutcome::Refused;
    result.refusal = readers::ReadError::NotAPage;
    result.status.path = input;
    return result;
  }
  result.repairs = document.repairs;
  result.notices = document.notices;
  result.staged.emplace(result.page, pageOfInput(document, settings, told, pageKeepsBackground), staging);
  result.status = result.staged->status();
  if (!result.status) {
    result.outcome = PageOutcome::WriteFailed;
    result.staged.reset();
  }
  return result;
}

std::string describeRepairs(const rtf::RtfRepairs& repairs) {
  std::string text;
  const auto add = [&text](int count, Message one) {
    if (count <= 0) return;
    if (!text.empty()) text += ", ";
    text += counted(count, one);
  };
  add(repairs.unbalancedBraces, Message::UnbalancedBraceOne);
  add(repairs.tooDeepGroups, Message::TooDeepGroupOne);
  add(repairs.invalidHexEscapes, Message::InvalidHexEscapeOne);
  if (repairs.cutShort) (text += text.empty() ? "" : ", ") += cli::text(Message::CutShort);
  return text;
}

namespace {

void logPageOf(const std::string& input, const std::optional<std::string>& folder, const Settings& settings,
               std::optional<phonepage::PageKind> told, bool pageKeepsBackground, const InputOptions& options,
               InputLog& log, const std::string& staging, OutputCommits& commits) {
  PageFileResult r = stagePage(input, folder, settings, told, pageKeepsBackground, options, staging);
  logReading(log, input, r.repairs, r.notices);
  switch (r.outcome) {
    case PageOutcome::Written:
      commits.put(std::move(*r.staged),
                  [&log, written = input + " -> " + r.page + "\n"](const files::FileStatus& status) {
                    if (status)
                      log.out(written);
                    else
                      logWriteFailure(log, status);
                  });
      break;
    case PageOutcome::Unreadable:
      log.fail("lectorel-convert: " + std::string(text(Message::CannotRead)) + r.status.path + ": " +
               r.status.reason + "\n");
      break;
    case PageOutcome::Refused: logRefusal(log, input, r.refusal, settings); break;
    case PageOutcome::WriteFailed: logWriteFailure(log, r.status); break;
  }
}

}  // namespace

ExitCode convertPages(const std::vector<std::string>& inputs, const std::optional<std::string>& folder,
                      const Settings& settings, std::ostream& out, std::ostream& err,
                      std::optional<phonepage::PageKind> told, bool pageKeepsBackground,
                      const InputOptions& options, unsigned jobs) {
  std::vector<InputLog> logs(inputs.size());
  // Which input owns a page is decided before any converts, in the order of the inputs, so that
  // it never depends on which conversion ends first.
  // The keys ask the file system, each on its own: they are found on all the jobs at once.
  std::vector<std::string> keys(inputs.size());
  runEach(inputs.size(), jobs, [&](std::size_t i) { keys[i] = sameFileKey(pageTarget(inputs[i], folder)); });
  std::vector<bool> owns(inputs.size(), true);
  std::map<std::string, std::string> pageOwners;  // page written in this run -> its input
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    const std::string page = pageTarget(inputs[i], folder);
    const auto [owner, isNew] = pageOwners.emplace(keys[i], inputs[i]);
    if (!isNew) {
      // "a.txt" and "a.rtf" share a page name; the later must not replace the earlier's page.
      logs[i].fail("lectorel-convert: " + std::string(text(Message::CannotWrite)) + page + ": " +
                   std::string(text(Message::AlreadyPageOf)) + owner->second + "\n");
      owns[i] = false;
    }
  }
  // One input writes its page as a lone save does, whatever the jobs.
  const auto running = static_cast<unsigned>(std::min<std::size_t>(jobs, inputs.size()));
  StagingFolders staging(stagingFoldersPerFolder(running));
  OutputCommits commits(commitThreads(running));
  runEach(inputs.size(), jobs, [&](std::size_t i) {
    if (owns[i])
      logPageOf(inputs[i], folder, settings, told, pageKeepsBackground, options, logs[i],
                staging.folderFor(pageTarget(inputs[i], folder), i), commits);
  });
  commits.finish();
  return printInOrder(logs, out, err);
}

}  // namespace cli
