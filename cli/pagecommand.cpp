#include "pagecommand.h"

#include <filesystem>
#include <map>
#include <ostream>
#include <utility>

#include "pageimport.h"
#include "pagewriter.h"
#include "plaintextreader.h"
#include "rtfreader.h"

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
      auto imported = importPage(bytes, settings);
      if (!imported) return std::nullopt;
      return InputDocument{std::move(imported->document), imported->background, imported->kind};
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

ExitCode convertPages(const std::vector<std::string>& inputs, const std::optional<std::string>& folder,
                      const Settings& settings, std::ostream& out, std::ostream& err,
                      std::optional<PageKind> told, bool pageKeepsBackground) {
  bool otherFailure = false;
  bool refused = false;
  std::map<std::string, std::string> pageOwners;  // page written in this run -> its input
  for (const std::string& input : inputs) {
    if (inputKind(input)) {
      const std::string page = pageTarget(input, folder);
      const auto [owner, isNew] = pageOwners.emplace(sameFileKey(page), input);
      if (!isNew) {
        // "a.txt" and "a.rtf" share a page name; the later must not replace the earlier's page.
        err << "lectorel-convert: cannot write " << page << ": already the page of " << owner->second << '\n';
        otherFailure = true;
        continue;
      }
    }
    const PageFileResult r = convertToPage(input, folder, settings, told, pageKeepsBackground);
    if (r.repairs.any())
      err << "lectorel-convert: repaired " << input << ": " << describeRepairs(r.repairs) << '\n';
    switch (r.outcome) {
      case PageOutcome::Written: out << input << " -> " << r.page << '\n'; break;
      case PageOutcome::UnknownKind:
        err << "lectorel-convert: cannot convert " << input << ": not a .txt, .rtf or .htm file\n";
        otherFailure = true;
        break;
      case PageOutcome::Unreadable:
        err << "lectorel-convert: cannot read " << r.status.path << ": " << r.status.reason << '\n';
        otherFailure = true;
        break;
      case PageOutcome::NotAPage:
        err << "lectorel-convert: " << input << ": Это не формат " << settings.productName << '\n';
        refused = true;
        break;
      case PageOutcome::WriteFailed:
        err << "lectorel-convert: cannot write " << r.status.path << ": " << r.status.reason << '\n';
        otherFailure = true;
        break;
    }
  }
  if (otherFailure) return ExitCode::Failure;
  return refused ? ExitCode::NotAPage : ExitCode::Ok;
}

}  // namespace phonepage
