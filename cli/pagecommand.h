#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "converttool.h"
#include "fileio.h"
#include "pagekind.h"
#include "readresult.h"
#include "settings.h"
#include "stagedwrite.h"
#include "textencoding.h"

/// The "page" command: any file the window opens, through the editor's document, to a page.
namespace cli {

/// What becomes of a plain text's lines: each kept as a paragraph, or joined into the text's
/// paragraphs with its chapter headings found (structure::prepareForReading).
enum class TextLines { Kept, Structured };

/// How a run reads its inputs, beside what their names and bytes say.
struct InputOptions {
  std::optional<codec::TextEncoding> encoding;  // a plain text's, instead of the one its bytes show
  TextLines lines = TextLines::Kept;
};

/// An input read as the window opens a file (readers::readDocumentFile): the reader its name
/// and bytes call for, a plain text in the encoding told or found; a plain text's lines are
/// structured when `options` says so, and nothing else ever is.
readers::ReadOutcome documentOfInput(std::string_view path, std::string_view bytes, const Settings& settings,
                                     const InputOptions& options = {});

/// The page of an input's document: written as a page (writePage), of the kind told, or else of
/// the kind of the page read in, or else classic. A page input keeps its own background unless
/// `pageKeepsBackground` is false, as Open and then Save keep it.
std::string pageOfInput(const readers::ReadResult& input, const Settings& settings,
                        std::optional<phonepage::PageKind> told, bool pageKeepsBackground);

/// The page for an input's bytes: pageOfInput of its documentOfInput, with the defaults of the
/// window. nullopt when the input gives no document.
std::optional<std::string> pageForInput(std::string_view path, std::string_view bytes,
                                        const Settings& settings,
                                        std::optional<phonepage::PageKind> told = std::nullopt,
                                        bool pageKeepsBackground = true, const InputOptions& options = {});

/// One key for two spellings of one file ("./a.htm" and "a.htm", or a link and its file), so
/// that two inputs of one run never write the same output.
std::string sameFileKey(const std::string& path);

/// Where an output goes: at `path` itself, or under its file name in `folder`.
std::string placedIn(std::string path, const std::optional<std::string>& folder);

/// Where the page of an input goes: by the page-path rule beside it, or under
/// the same file name in `folder`.
std::string pageTarget(std::string_view input, const std::optional<std::string>& folder);

/// How the conversion of one input ended.
enum class PageOutcome { Written, Unreadable, Refused, WriteFailed };

/// The outcome of converting one input; status names the failing file.
struct PageFileResult {
  PageOutcome outcome = PageOutcome::Written;
  std::string page;  // the target, once it is known
  files::FileStatus status;
  readers::ReadError refusal = readers::ReadError::NotText;  // why, when Refused
  rtf::RtfRepairs repairs;                                   // what reading the input had to mend
  std::vector<readers::Notice> notices;                      // what the document does not carry
  std::optional<files::StagedWrite> staged;                  // the page beside its target, when Written
};

/// What was mended, as a list for a person: "1 unbalanced brace, a file cut short".
std::string describeRepairs(const rtf::RtfRepairs& repairs);

/// Converts one input file and stages its page beside its target, or in `staging` when it names
/// a folder: the page is in place once `staged` is committed, and its commit may fail still
/// (WriteFailed is a failure to stage). An RTF's page (readers::readsAsRtf) is staged as its
/// paragraphs are read, the same bytes as the page of its document; every other input's goes
/// through documentOfInput and pageOfInput.
PageFileResult stagePage(const std::string& input, const std::optional<std::string>& folder,
                         const Settings& settings, std::optional<phonepage::PageKind> told = std::nullopt,
                         bool pageKeepsBackground = true, const InputOptions& options = {},
                         const std::string& staging = {});

/// Converts each input, past any that fails: one line "IN -> PAGE" on `out` per page written,
/// one message on `err` per failure and one per input whose reading had to mend it or left
/// something out (which changes no exit code). Ok when all were written; NotAPage when the only
/// failures were inputs refused as pages; Failure otherwise. Up to `jobs` inputs convert at
/// once; the lines, the messages and the pages are the same as one at a time, printed in the
/// order of the inputs.
ExitCode convertPages(const std::vector<std::string>& inputs, const std::optional<std::string>& folder,
                      const Settings& settings, std::ostream& out, std::ostream& err,
                      std::optional<phonepage::PageKind> told = std::nullopt, bool pageKeepsBackground = true,
                      const InputOptions& options = {}, unsigned jobs = 1);

}  // namespace cli
