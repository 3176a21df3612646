#pragma once

#include "color.h"
#include "pagekind.h"
#include "rtfreader.h"
#include "styledtext.h"
#include "textencoding.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

/// Readers of the files people keep texts in, each into the one styled-text document.
namespace readers {

/// What a book says of itself: kept so that the next book saved from it proposes the same.
struct BookInfo {
  std::string title;   // UTF-8; empty when the file names none
  std::string author;  // UTF-8, "Имя Фамилия"; empty when the file names none
  bool operator==(const BookInfo&) const = default;
};

/// Something of the file that the document does not carry as it was, told to the user once.
enum class Notice {
  PicturesLeftOut,  // pictures are not kept
  TablesAsText,     // a table's cells became paragraphs
  NotesAtEnd,       // footnotes or endnotes moved to the end of the text
  MarkupMended,     // the markup was not well-formed and was read as far as it goes
};

/// A phone page's own look, kept so that saving it again writes the same page.
struct PageLook {
  Rgb background;  // as the page writes it, components possibly outside 0..255
  phonepage::PageKind kind = phonepage::PageKind::Classic;
};

/// A file read into the document.
struct ReadResult {
  doc::Document document;
  BookInfo book;
  std::optional<codec::TextEncoding> encoding;  // the plain text's encoding; none for other formats
  std::vector<Notice> notices;                  // each at most once, in the order met
  rtf::RtfRepairs repairs;                      // what reading RTF had to mend
  std::optional<PageLook> page;                 // set for a page the program wrote
};

/// Why a file gives no document.
enum class ReadError {
  NotText,   // no text in any encoding the program knows
  NotAPage,  // a page that is none of the program's own (when only such a page is taken)
  Damaged,   // an archive or markup too broken to give any text
  TooLarge,  // bigger, or unpacking to more, than the program opens
  Unsafe,    // refers outside itself: an entry climbing out of its folder, an external entity
};

/// A reader's answer: the document or why there is none.
using ReadOutcome = std::variant<ReadResult, ReadError>;

}  // namespace readers
