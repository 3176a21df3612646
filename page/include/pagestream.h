#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "pagekind.h"
#include "paragraphsink.h"
#include "settings.h"

namespace phonepage {

class BlockWriter;

/// A phone page written paragraph by paragraph as a document's paragraphs come, the same
/// bytes writePage writes of the whole document, without the document being kept.
class PageStream : public doc::ParagraphSink {
public:
  /// `expectedBlock` is the room reserved for the preformatted block, in bytes.
  PageStream(const Settings& settings, PageKind kind, std::size_t expectedBlock);
  ~PageStream() override;

  void paragraph(const doc::Paragraph& paragraph) override;

  /// The whole page; a page of no paragraph is that of one empty paragraph. Call once.
  std::string finish();

private:
  const Settings& settings_;
  std::string page_;
  std::size_t bodyLine_ = 0;    // where the body tag line starts
  std::size_t blockStart_ = 0;  // where the preformatted block's text starts
  bool coloured_ = false;       // the body tag line has the text colour of the first paragraph
  std::unique_ptr<BlockWriter> block_;
};

}  // namespace phonepage
