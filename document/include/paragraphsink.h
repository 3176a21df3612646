#pragma once

#include "styledtext.h"

namespace doc {

/// Takes a document's paragraphs one at a time as a reader makes them, where the whole
/// document is only a way to something else and need not be kept.
class ParagraphSink {
public:
  virtual ~ParagraphSink() = default;
  /// The next paragraph; it lives only for the call.
  virtual void paragraph(const Paragraph& paragraph) = 0;
};

}  // namespace doc
