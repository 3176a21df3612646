#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pagesize.h"
#include "settings.h"
#include "styledtext.h"

/// Books for reader apps, written from the styled-text document: chapters, metadata, FB2 and EPUB.
namespace book {

/// The sizes a book tells apart: the page's large and small sizes, every other size medium.
using TextSize = phonepage::PageSize;

/// What a book keeps of a character's format.
struct Look {
  bool bold = false;
  bool underline = false;
  TextSize size = TextSize::Medium;
  bool operator==(const Look&) const = default;
};

/// Characters of one look, in UTF-8, not yet escaped, tabs already eight spaces.
struct Piece {
  std::string text;
  Look look;
};

/// A line of a paragraph: the text up to a line break.
using Line = std::vector<Piece>;

/// A paragraph as its lines; an empty paragraph has one empty line.
struct BookParagraph {
  std::vector<Line> lines;
};

/// A heading and the paragraphs up to the next one; the text before the first heading has none.
struct Chapter {
  std::optional<BookParagraph> heading;
  std::vector<BookParagraph> paragraphs;
};

/// A paragraph is a heading when it shows some text other than spaces and every character
/// is in the large size of `settings`.
bool isHeading(const doc::Paragraph& paragraph, const Settings& settings);

/// The document's paragraphs as chapters, each heading starting a new one. The spaces a
/// paragraph starts with (its typed indent, tabs among them) are left out: a book's style
/// indents instead.
std::vector<Chapter> splitChapters(const doc::Document& document, const Settings& settings);

/// The bytes of the chapter's text, and room for the tags of each line: what a writer reserves.
std::size_t markupEstimate(const Chapter& chapter);

/// A paragraph's text on one line, as a table of contents shows it: tabs and line breaks as
/// spaces, runs of spaces as one, none at either end.
std::string oneLineText(const BookParagraph& paragraph);

/// Removes the spaces a line starts with (tabs are spaces by then): a typed indent, which a
/// book's style gives instead.
void dropIndent(Line& line);

/// Whether a character may stand in an XML text: tabs, line ends, and every character from
/// the space up, except lone surrogates and U+FFFE, U+FFFF.
bool isXmlCharacter(char32_t ch);

}  // namespace book
