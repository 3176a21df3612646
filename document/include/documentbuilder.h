#pragma once

#include "styledtext.h"

#include <string_view>

namespace doc {

/// Collects characters paragraph by paragraph, merging neighbours of one format.
class DocumentBuilder {
public:
  void append(std::u16string_view text, const CharFormat& format);
  void append(char16_t ch, const CharFormat& format) { append(std::u16string_view(&ch, 1), format); }

  /// Ends the open paragraph; `format` is what text typed at its end would take.
  void endParagraph(const CharFormat& format);

  /// Whether the open paragraph holds any text yet.
  bool paragraphHasText() const { return !runs_.empty(); }

  /// Removes the last character of the open paragraph, if it is `ch`.
  void dropLast(char16_t ch);

  /// The document. The open paragraph becomes the last one when it holds text
  /// or when `keepEmptyTail` says so; a document never has zero paragraphs.
  Document finish(const CharFormat& format, bool keepEmptyTail);

private:
  Document doc_;
  std::vector<Run> runs_;  // of the open paragraph
};

}  // namespace doc
