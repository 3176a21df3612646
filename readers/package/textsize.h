#pragma once

#include "styledtext.h"

namespace readers {

/// The program's three text sizes, as the phone page and the books know them.
enum class TextSize { Large, Medium, Small };

/// A size in points read as one of the three, against the size of the document's body text:
/// a fifth larger or more is large (a body of 11 points makes 13.2 and up large), a sixth
/// smaller or more is small (9 points and down against 11), anything between is medium. Word
/// processors set headings and notes apart from the body by more than that, and body text
/// that merely differs a little by less, so the rule keeps the writer's proportions whatever
/// the body's own size.
TextSize textSizeFor(double points, double bodyPoints);

/// How a run of read text looks in the program's terms.
struct RunLook {
  bool bold = false;
  bool underline = false;
  TextSize size = TextSize::Medium;
  bool operator==(const RunLook&) const = default;
};

/// The document's character format for a look: the program's font, its sizes from the page's
/// settings (12, 9 and 8 points), the document's default colour.
doc::CharFormat charFormatOf(const RunLook& look);

}  // namespace readers
