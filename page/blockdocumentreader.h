#pragma once

#include "blocklistener.h"
#include "documentbuilder.h"
#include "settings.h"
#include "styledtext.h"

namespace phonepage {

/// Reads a page's block into the document: a paragraph per line, the tags as the formats of
/// the text after them, entities and escapes as their characters, control characters other
/// than the tab left out. The text starts in `format` (the page's text colour, the editor's
/// font, the medium size).
class BlockDocumentReader : public BlockListener {
public:
  BlockDocumentReader(const Settings& settings, const doc::CharFormat& format)
      : settings_(settings), format_(format) {}

  void text(std::u16string_view characters) override;
  void tag(BlockTag tag, PageSize size) override;
  void entity(char32_t ch) override;
  void escapedByte(unsigned char byte) override;
  void lineEnd() override;

  /// The document read; a line end at the block's end starts no paragraph of its own, and the
  /// last paragraph ends in the plain format, black.
  doc::Document finish();

private:
  void append(char16_t ch);

  const Settings& settings_;
  doc::CharFormat format_;
  doc::DocumentBuilder builder_;
};

}  // namespace phonepage
