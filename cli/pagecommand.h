#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "converttool.h"
#include "fileio.h"
#include "pagekind.h"
#include "rtfreader.h"
#include "settings.h"
#include "textencoding.h"

/// The "page" command: a text, RTF file or page through the editor's document to a page.
namespace phonepage {

/// What an input file holds, told by its extension.
enum class InputKind { PlainText, Rtf, Page };

/// What becomes of a plain text's lines: each kept as a paragraph, or joined into the text's
/// paragraphs with its chapter headings found (structure::prepareForReading).
enum class TextLines { Kept, Structured };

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

/// Why an input gives no document.
enum class InputRefusal {
  NotAPage,  // a page input that is none of the program's pages
  NotText,   // a plain-text input that is no text in any encoding the program reads
};

/// An input's document, or why there is none.
using InputRead = std::variant<InputDocument, InputRefusal>;

/// Reads an input into the editor's document: plain text in the editor's initial format, in
/// `encoding` when given and else in the encoding its bytes show, RTF by the reader, a page by
/// the import and then the reader. When `repairs` is given it receives what reading had to mend.
/// Only a plain text's lines are ever structured.
InputRead documentOfInput(std::string_view bytes, InputKind kind, const Settings& settings,
                          rtf::RtfRepairs* repairs = nullptr,
                          std::optional<codec::TextEncoding> encoding = std::nullopt,
                          TextLines lines = TextLines::Kept);

/// The page of an input's document: written as a page (writePage), of the kind told, or else of
/// the kind of the page read in, or else classic. A page input keeps its own background unless
/// `pageKeepsBackground` is false, as Open and then Save keep it.
std::string pageOfInput(const InputDocument& input, const Settings& settings, std::optional<PageKind> told,
                        bool pageKeepsBackground);

/// The page for an input's bytes: pageOfInput of its documentOfInput, with the defaults of the
/// window. nullopt when the input is refused.
std::optional<std::string> pageForInput(std::string_view bytes, InputKind kind, const Settings& settings,
                                        std::optional<PageKind> told = std::nullopt,
                                        bool pageKeepsBackground = true, rtf::RtfRepairs* repairs = nullptr,
                                        TextLines lines = TextLines::Kept);

/// One key for two spellings of one file ("./a.htm" and "a.htm", or a link and its file), so
/// that two inputs of one run never write the same output.
std::string sameFileKey(const std::string& path);

/// Where an output goes: at `path` itself, or under its file name in `folder`.
std::string placedIn(std::string path, const std::optional<std::string>& folder);

/// Where the page of an input goes: by the page-path rule beside it, or under
/// the same file name in `folder`.
std::string pageTarget(std::string_view input, const std::optional<std::string>& folder);

/// How the conversion of one input ended.
enum class PageOutcome { Written, UnknownKind, Unreadable, NotAPage, NotText, WriteFailed };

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
                             bool pageKeepsBackground = true,
                             std::optional<codec::TextEncoding> encoding = std::nullopt,
                             TextLines lines = TextLines::Kept);

/// Converts each input in turn, past any that fails: one line "IN -> PAGE" on
/// `out` per page written, one message on `err` per failure and one per input
/// whose reading had to mend it (which changes no exit code). Ok when all were
/// written; NotAPage when the only failures were inputs refused as pages;
/// Failure otherwise.
ExitCode convertPages(const std::vector<std::string>& inputs, const std::optional<std::string>& folder,
                      const Settings& settings, std::ostream& out, std::ostream& err,
                      std::optional<PageKind> told = std::nullopt, bool pageKeepsBackground = true,
                      std::optional<codec::TextEncoding> encoding = std::nullopt,
                      TextLines lines = TextLines::Kept);

}  // namespace phonepage
