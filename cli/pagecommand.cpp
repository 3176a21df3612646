#include "pagecommand.h"

#include <filesystem>
#include <map>

#include "inputlog.h"
#include "pageimport.h"
#include "pagewriter.h"
#include "plaintextreader.h"
#include "rtfreader.h"
#include "runeach.h"

namespace phonepage {
namespace {

std::string_view fileNameOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::string sameFileKey(const std::string& path) {
  std::error_code error;
  const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
  return error ? std::filesystem::path(path).lexically_normal().string() : canonical.string();
}

std::string placedIn(std::string path, const std::optional<std::string>& folder) {
  if (!folder) return path;
  std::string target = *folder;
  if (target.empty() || target.back() != '/') target += '/';
  target += fileNameOf(path);
  return target;
}

std::optional<InputKind> inputKind(std::string_view path) {
  const std::string_view name = fileNameOf(path);
  if (isPagePath(name)) return InputKind::Page;
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return std::nullopt;
  const std::string extension = lowerAscii(name.substr(dot));
  if (extension == ".txt") return InputKind::PlainText;
  if (extension == ".rtf") return InputKind::Rtf;
  return std::nullopt;
}

std::optional<InputDocument> documentOfInput(std::string_view bytes, InputKind kind, const Settings& settings,
                                             rtf::RtfRepairs* repairs) {
  switch (kind) {
    case InputKind::PlainText: return InputDocument{rtf::readPlainText(bytes, rtf::CharFormat{}), {}, {}};
    case InputKind::Rtf: return InputDocument{rtf::readRtf(bytes, repairs), {}, {}};
    case InputKind::Page: {
      const auto imported = importPage(bytes, settings);
      if (!imported) return std::nullopt;
      return InputDocument{rtf::readRtf(imported->rtf, repairs), imported->background, imported->kind};
    }
  }
  return std::nullopt;
}

std::optional<std::string> pageForInput(std::string_view bytes, InputKind kind, const Settings& settings,
                                        std::optional<PageKind> told, bool pageKeepsBackground,
                                        rtf::RtfRepairs* repairs) {
  const auto input = documentOfInput(bytes, kind, settings, repairs);
  if (!input) return std::nullopt;
  Settings written = settings;
  if (pageKeepsBackground && input->pageBackground)
    written.pageBackground = backgroundSetting(*input->pageBackground);
  return writePage(input->document, written, told.value_or(input->pageKind.value_or(PageKind::Classic)));
}

std::string pageTarget(std::string_view input, const std::optional<std::string>& folder) {
  return placedIn(pagePath(input), folder);
}

PageFileResult convertToPage(const std::string& input, const std::optional<std::string>& folder,
                             const Settings& settings, std::optional<PageKind> told,
                             bool pageKeepsBackground) {
  PageFileResult result;
  const auto kind = inputKind(input);
  if (!kind) {
    result.outcome = PageOutcome::UnknownKind;
    result.status.path = input;
    return result;
  }
  result.page = pageTarget(input, folder);
  const FileContents contents = readWholeFile(input);
  if (!contents.status) {
    result.outcome = PageOutcome::Unreadable;
    result.status = contents.status;
    return result;
  }
  const auto page = pageForInput(contents.bytes, *kind, settings, told, pageKeepsBackground, &result.repairs);
  if (!page) {
    result.outcome = PageOutcome::NotAPage;
    result.status.path = input;
    return result;
  }
  result.status = writeFileAtomically(result.page, *page);
  if (!result.status) result.outcome = PageOutcome::WriteFailed;
  return result;
}

std::string describeRepairs(const rtf::RtfRepairs& repairs) {
  std::string text;
  const auto add = [&text](int count, const char* one, const char* many) {
    if (count <= 0) return;
    if (!text.empty()) text += ", ";
    text += std::to_string(count) + ' ' + (count == 1 ? one : many);
  };
  add(repairs.unbalancedBraces, "unbalanced brace", "unbalanced braces");
  add(repairs.tooDeepGroups, "group nested too deep", "groups nested too deep");
  add(repairs.invalidHexEscapes, "invalid hex escape", "invalid hex escapes");
  if (repairs.cutShort) text += text.empty() ? "a file cut short" : ", a file cut short";
  return text;
}

namespace {

void logPageOf(const std::string& input, const std::optional<std::string>& folder, const Settings& settings,
               std::optional<PageKind> told, bool pageKeepsBackground, InputLog& log) {
  const PageFileResult r = convertToPage(input, folder, settings, told, pageKeepsBackground);
  if (r.repairs.any())
    log.err("lectorel-convert: repaired " + input + ": " + describeRepairs(r.repairs) + "\n");
  switch (r.outcome) {
    case PageOutcome::Written: log.out(input + " -> " + r.page + "\n"); break;
    case PageOutcome::UnknownKind:
      log.fail("lectorel-convert: cannot convert " + input + ": not a .txt, .rtf or .htm file\n");
      break;
    case PageOutcome::Unreadable:
      log.fail("lectorel-convert: cannot read " + r.status.path + ": " + r.status.reason + "\n");
      break;
    case PageOutcome::NotAPage:
      log.refuse("lectorel-convert: " + input + ": Это не формат " + settings.productName + "\n");
      break;
    case PageOutcome::WriteFailed:
      log.fail("lectorel-convert: cannot write " + r.status.path + ": " + r.status.reason + "\n");
      break;
  }
}

}  // namespace

ExitCode convertPages(const std::vector<std::string>& inputs, const std::optional<std::string>& folder,
                      const Settings& settings, std::ostream& out, std::ostream& err,
                      std::optional<PageKind> told, bool pageKeepsBackground, unsigned jobs) {
  std::vector<InputLog> logs(inputs.size());
  // Which input owns a page is decided before any converts, in the order of the inputs, so that
  // it never depends on which conversion ends first.
  // The keys ask the file system, each on its own: they are found on all the jobs at once.
  std::vector<std::string> keys(inputs.size());
  runEach(inputs.size(), jobs, [&](std::size_t i) {
    if (inputKind(inputs[i])) keys[i] = sameFileKey(pageTarget(inputs[i], folder));
  });
  std::vector<bool> owns(inputs.size(), true);
  std::map<std::string, std::string> pageOwners;  // page written in this run -> its input
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    if (!inputKind(inputs[i])) continue;
    const std::string page = pageTarget(inputs[i], folder);
    const auto [owner, isNew] = pageOwners.emplace(keys[i], inputs[i]);
    if (!isNew) {
      // "a.txt" and "a.rtf" share a page name; the later must not replace the earlier's page.
      logs[i].fail("lectorel-convert: cannot write " + page + ": already the page of " + owner->second +
                   "\n");
      owns[i] = false;
    }
  }
  runEach(inputs.size(), jobs, [&](std::size_t i) {
    if (owns[i]) logPageOf(inputs[i], folder, settings, told, pageKeepsBackground, logs[i]);
  });
  return printInOrder(logs, out, err);
}

}  // namespace phonepage
