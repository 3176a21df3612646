#pragma once

#include "paragraphsink.h"
#include "styledtext.h"

#include <string>
#include <string_view>
#include <vector>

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
  /// With a sink the paragraphs went there instead, and the document is empty.
  Document finish(const CharFormat& format, bool keepEmptyTail);

  /// Hands each paragraph to `sink` as it ends instead of keeping it.
  void sendTo(ParagraphSink* sink) { sink_ = sink; }

private:
  Document doc_;
  std::vector<Run> runs_;  // of the open paragraph
  ParagraphSink* sink_ = nullptr;
  Paragraph sent_;                     // the paragraph handed to the sink, whose room is kept for the next
  std::vector<std::u16string> spare_;  // texts of runs handed to the sink, for new runs to reuse
  bool anySent_ = false;
};

}  // namespace doc
