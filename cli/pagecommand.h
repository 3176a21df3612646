#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "converttool.h"
#include "fileio.h"
#include "pagekind.h"
#include "rtfreader.h"
#include "settings.h"

/// The "page" command: a text, RTF file or page through the editor's document to a page.
namespace phonepage {

/// What an input file holds, told by its extension.
enum class InputKind { PlainText, Rtf, Page };

/// The kind of an input by the extension of its last path component: ".txt" or
/// ".rtf" in any letter case, or a page by the rule the window opens pages by
/// (isPagePath: the name ends in "htm" in any letter case); nullopt for any other name.
std::optional<InputKind> inputKind(std::string_view path);

/// The document of an input's bytes, and for a page its own background and kind.
struct InputDocument {
  rtf::Document document;
  std::optional<Rgb> pageBackground;  // a page's background as read, components possibly out of 0..255
  std::optional<PageKind> pageKind;   // the kind a page was written as
};

/// Reads an input into the editor's document: plain text in the editor's initial format,
/// RTF by the reader, a page by the import. nullopt when a page input
/// is not a page. When `repairs` is given it receives what reading had to mend.
std::optional<InputDocument> documentOfInput(std::string_view bytes, InputKind kind, const Settings& settings,
                                             rtf::RtfRepairs* repairs = nullptr);

/// The page for an input's bytes: its document (documentOfInput) written as a page
/// (writePage), of the kind told, or else of the kind of the page read in, or else classic. A page input
/// keeps its own background unless `pageKeepsBackground` is false, as Open and then Save keep it. nullopt
/// when a page input is not a page. When `repairs` is given it receives what reading the input had to mend.
std::optional<std::string> pageForInput(std::string_view bytes, InputKind kind, const Settings& settings,
                                        std::optional<PageKind> told = std::nullopt,
                                        bool pageKeepsBackground = true, rtf::RtfRepairs* repairs = nullptr);

/// One key for two spellings of one file ("./a.htm" and "a.htm", or a link and its file), so
/// that two inputs of one run never write the same output.
std::string sameFileKey(const std::string& path);

/// Where an output goes: at `path` itself, or under its file name in `folder`.
std::string placedIn(std::string path, const std::optional<std::string>& folder);

/// Where the page of an input goes: by the page-path rule beside it, or under
/// the same file name in `folder`.
std::string pageTarget(std::string_view input, const std::optional<std::string>& folder);

/// How the conversion of one input ended.
enum class PageOutcome { Written, UnknownKind, Unreadable, NotAPage, WriteFailed };

/// The outcome of converting one input; status names the failing file.
struct PageFileResult {
  PageOutcome outcome = PageOutcome::Written;
  std::string page;  // the target, once it is known
  FileStatus status;
  rtf::RtfRepairs repairs;  // what reading the input had to mend
};

/// What was mended, as a list for a person: "1 unbalanced brace, a file cut short".
std::string describeRepairs(const rtf::RtfRepairs& repairs);

/// Converts one input file and writes its page atomically.
PageFileResult convertToPage(const std::string& input, const std::optional<std::string>& folder,
                             const Settings& settings, std::optional<PageKind> told = std::nullopt,
                             bool pageKeepsBackground = true);

/// Converts each input in turn, past any that fails: one line "IN -> PAGE" on
/// `out` per page written, one message on `err` per failure and one per input
/// whose reading had to mend it (which changes no exit code). Ok when all were
/// written; NotAPage when the only failures were inputs refused as pages;
/// Failure otherwise.
ExitCode convertPages(const std::vector<std::string>& inputs, const std::optional<std::string>& folder,
                      const Settings& settings, std::ostream& out, std::ostream& err,
                      std::optional<PageKind> told = std::nullopt, bool pageKeepsBackground = true);

}  // namespace phonepage
