#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "textstructure.h"

namespace structure {

/// One line of the text as it was typed: where its characters begin and end, in columns.
struct SourceLine {
  std::u16string_view text;
  bool blank = true;
  int indent = 0;  // columns before the first character, a tab to the next multiple of eight
  int length = 0;  // columns up to and with the last character
  std::u16string_view body() const;  // the text without the spaces around it
};

/// The lines of a text, one per string.
std::vector<SourceLine> sourceLines(const std::vector<std::u16string_view>& texts);

/// What the lines tell of the text's layout.
struct LayoutFacts {
  Layout layout = Layout::LinePerParagraph;
  bool hardWrapped = false;
  int prefix = 0;
  int width = 0;      // nine lines in ten are no longer
  int fullWidth = 0;  // the longest lines, but for a few
};

/// The layout of a text from its lines: whether it is wrapped (its lines end mid-sentence and
/// the next begins in lower case), how wide, the spaces every line begins with, and whether its
/// paragraphs are set apart by blank lines or begin on indented lines.
LayoutFacts recogniseLayout(const std::vector<SourceLine>& lines);

}  // namespace structure
