#pragma once

#include "styledtext.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Properties that must hold for any bytes given to the program's readers.
/// Each check returns nullopt when its properties hold, else what broke.
namespace fuzzcheck {

using Verdict = std::optional<std::string>;
using Check = Verdict (*)(std::string_view bytes);

/// The RTF reader: a document with sane formats, whatever the bytes.
Verdict checkRtfReader(std::string_view bytes);

/// The page export (lectorel-convert export): the RTF read by the reader and its page
/// written; valid UTF-8, a closed block, and a page that the import takes back.
Verdict checkExport(std::string_view bytes);

/// The page import: refuses exactly what lacks the product name, and what it
/// writes the reader takes and the export turns back into a page.
Verdict checkImport(std::string_view bytes);

/// The Windows-1251 codec in both directions and its character mapping.
Verdict checkCodecs(std::string_view bytes);

/// The user's word list of the spelling: words of one line each, none empty, that the list
/// written from them gives back; each word's dictionary told by its letters.
Verdict checkWordList(std::string_view bytes);

/// Plain-text reading: one format, one paragraph per line break, and a
/// Windows-1251 text that survives being written as RTF and read back.
Verdict checkPlainText(std::string_view bytes);

/// The structure step on a plain text: a sane document of the text's one format and the large
/// size, its headings as many as it reports, and every character other than spaces kept in
/// order, but for the hyphens it reports removed.
Verdict checkStructure(std::string_view bytes);

/// RTF read, written and read again keeps the model (after the writer's
/// normalisation of the first generation).
Verdict checkRoundTrip(std::string_view bytes);

/// A document made of the bytes, saved as a page, shows exactly its text,
/// opens with its text and page formats, and saves again to the same page.
Verdict checkPage(std::string_view bytes);

/// A document made of the bytes, with headings, written as books: its chapters hold exactly
/// its text, the FictionBook is well-formed UTF-8, and the EPUB zips with "mimetype" first.
Verdict checkBook(std::string_view bytes);

/// The zip reader: within its limits whatever the bytes, climbing names never read, and what
/// it reads the zip writer zips again into an archive that reads back the same.
Verdict checkArchive(std::string_view bytes);

/// The DOCX reader, over the bytes as a whole package or, when they are none, as the main
/// document part of one: a document of sane formats, or an error; each notice once.
Verdict checkDocx(std::string_view bytes);

/// The ODT reader, over the bytes as a whole package or as the content part of one.
Verdict checkOdt(std::string_view bytes);

/// What every document the readers build must look like: paragraphs, sane formats, no
/// control character but the tab.
Verdict checkDocument(const doc::Document& doc);

/// Well-formed UTF-8: shortest forms, no surrogates, nothing past U+10FFFF.
bool isValidUtf8(std::string_view bytes);

struct Target {
  std::string_view name;
  Check check;
};

/// Every target by name, as the fuzzers and the regression suite know them.
const std::vector<Target>& targets();

}  // namespace fuzzcheck
