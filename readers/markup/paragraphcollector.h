#pragma once

#include "documentbuilder.h"
#include "styledtext.h"

#include <string_view>

namespace readers {

/// How the spaces of a markup text count.
enum class Spacing {
  Collapse,      // as a browser lays out HTML: every run of white space one space, none at a line's ends
  KeepSpaces,    // as books keep typed text: spaces and tabs stay; a line end, with the indentation
                 // around it, is the source's layout and counts as one collapsible space
  Preformatted,  // every character as it stands, a line end ending the paragraph
};

/// Gathers the text of markup into paragraphs: spaces by a spacing rule, blocks, line breaks.
class ParagraphCollector {
public:
  /// Text in UTF-8 (as libxml2 gives it) in `format`.
  void text(std::string_view utf8, const doc::CharFormat& format, Spacing spacing);

  /// A line break inside the paragraph (U+2028).
  void lineBreak(const doc::CharFormat& format);

  /// Ends the open paragraph when anything, text or a break, went into it; `format` is its end
  /// format. A trailing break is dropped first when `dropTrailingBreak`, as browsers draw none.
  void endBlock(const doc::CharFormat& format, bool dropTrailingBreak);

  /// Ends the open paragraph, then adds an empty one.
  void emptyParagraph(const doc::CharFormat& format);

  /// Whether anything went into the document yet.
  bool empty() const { return paragraphs_ == 0 && !open_; }

  doc::Document finish(const doc::CharFormat& format);

private:
  void appendSpace(const doc::CharFormat& format);

  doc::DocumentBuilder builder_;
  bool open_ = false;            // the open paragraph has received text or a break
  bool spaceDue_ = false;        // collapsible white space met since the last character
  doc::CharFormat spaceFormat_;  // the format of the text that white space was met in
  bool afterSpace_ = true;       // the last character is a space or a break, or there is none
  char16_t last_ = 0;            // the last character of the open paragraph, 0 when none
  std::size_t paragraphs_ = 0;
};

}  // namespace readers
