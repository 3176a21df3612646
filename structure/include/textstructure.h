#pragma once

#include <cstddef>

#include "headings.h"
#include "settings.h"
#include "styledtext.h"

namespace structure {

/// How a plain text lays its paragraphs out, as read from the text itself.
enum class Layout {
  LinePerParagraph,  // every line a paragraph: kept as it is
  BlankLines,        // paragraphs set apart by blank lines, their lines joined
  IndentedStarts,    // a paragraph starts on an indented line, its other lines joined to it
  Formatted,         // not one plain text: more than one format, left as it is
};

/// What the structure step did to a text.
struct Report {
  Layout layout = Layout::LinePerParagraph;
  bool hardWrapped = false;
  int linePrefix = 0;  // columns of spaces every line begins with, not counted as an indent
  int lineWidth = 0;   // the width the lines were wrapped at, in columns
  std::size_t sourceLines = 0;
  std::size_t paragraphs = 0;  // in the result, headings and empty lines included
  std::size_t linesJoined = 0;
  std::size_t hyphensRemoved = 0;
  std::size_t chapters = 0;  // headings found, each a paragraph in the large size
  std::size_t blankLinesRemoved = 0;
  bool changed() const { return linesJoined > 0 || chapters > 0 || blankLinesRemoved > 0 || linePrefix > 0; }
};

/// A text with its structure, and the account of it.
struct Structured {
  doc::Document document;
  Report report;
};

/// A document read from plain text (a paragraph per line, all in one format) with its paragraphs
/// joined by the text's own layout and its headings in the large size of `settings`, each
/// starting a chapter. The characters other than spaces stay as they are, in order, but for the
/// hyphens of words broken at a line end that the text has unbroken elsewhere. A text with
/// nothing to find, or one in more than one format, comes back as it is.
Structured prepareForReading(const doc::Document& text, const Settings& settings);

/// Whether a plain text is wrapped at a fixed width, its paragraphs running over several lines.
bool looksHardWrapped(const doc::Document& text);

}  // namespace structure
