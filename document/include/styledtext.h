#pragma once

#include "color.h"

#include <string>
#include <vector>

/// The document model: what every reader makes and pages, books and the editor take.
namespace doc {

/// The model's colours are the program's one colour triple.
using Color = ::Rgb;

/// The look of a run of characters.
struct CharFormat {
  std::string face = "Arial";  // UTF-8
  int halfPoints = 18;         // size in half-points, as RTF's \fs
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  Color color{};
  int charset = 204;  // RTF \fcharset: 204 Cyrillic, 0 Western
  bool operator==(const CharFormat&) const = default;
};

/// Characters sharing one format. Text is UTF-16, as the editor counts positions.
/// A tab is u'\t'; a line break inside a paragraph is u'\u2028'.
struct Run {
  std::u16string text;
  CharFormat format;
  bool operator==(const Run&) const = default;
};

/// One paragraph: its runs in order. An empty paragraph still has a format
/// for the text typed into it (`endFormat`).
struct Paragraph {
  std::vector<Run> runs;
  CharFormat endFormat;
  bool operator==(const Paragraph&) const = default;
};

/// A whole document: at least one paragraph once read or built.
struct Document {
  std::vector<Paragraph> paragraphs;
  bool operator==(const Document&) const = default;
};

}  // namespace doc
