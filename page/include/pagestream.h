#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "pagekind.h"
#include "paragraphsink.h"
#include "settings.h"

namespace phonepage {

class BlockWriter;

/// A phone page written paragraph by paragraph as a document's paragraphs come, the same
/// bytes writePage writes of the whole document, without the document being kept.
class PageStream : public doc::ParagraphSink {
public:
  /// `expectedBlock` is the room reserved for the preformatted block, in bytes. With `drain`
  /// the page goes there in pieces as it is written, in order, instead of being held whole.
  PageStream(const Settings& settings, PageKind kind, std::size_t expectedBlock,
             std::function<void(std::string_view)> drain = {});
  ~PageStream() override;

  void paragraph(const doc::Paragraph& paragraph) override;

  /// The whole page, or with a drain its last pieces given there and nothing returned; a page
  /// of no paragraph is that of one empty paragraph. Call once.
  std::string finish();

private:
  static constexpr std::size_t kDrainAt = 1 << 16;  // bytes held before they go to the drain
  void drainUpTo(std::size_t end);

  const Settings& settings_;
  std::function<void(std::string_view)> drain_;
  std::string page_;            // with a drain, what is not yet drained
  std::size_t drained_ = 0;     // bytes given to the drain
  std::size_t bodyLine_ = 0;    // where the body tag line starts
  std::size_t blockStart_ = 0;  // where the preformatted block's text starts
  bool coloured_ = false;       // the body tag line has the text colour of the first paragraph
  std::unique_ptr<BlockWriter> block_;
};

}  // namespace phonepage
