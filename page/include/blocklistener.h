#pragma once

#include <string_view>

#include "pagesize.h"

namespace phonepage {

/// The tags a page's block carries, each where a look changes.
enum class BlockTag { Bold, BoldEnd, Underline, UnderlineEnd, Size };

/// Takes what a page's block holds, in order, from scanBlock.
class BlockListener {
public:
  virtual ~BlockListener() = default;
  /// Characters that stand as they are: everything but the block's tags, entities, line ends
  /// and escapes, and a "<", "&" or "\" that begins none of them.
  virtual void text(std::u16string_view characters) = 0;
  /// A tag; for BlockTag::Size, `size` is the size it sets.
  virtual void tag(BlockTag tag, PageSize size) = 0;
  /// The character an entity stands for: a tab, or a character from U+0020 up that is no
  /// surrogate.
  virtual void entity(char32_t ch) = 0;
  /// "\'" and two lower-case hex digits, which older pages carry for a letter of Windows-1251.
  virtual void escapedByte(unsigned char byte) = 0;
  /// CR LF, or a lone CR or LF.
  virtual void lineEnd() = 0;
};

/// Reads a page's block, the text between "<pre>" and "</pre>", into its parts.
void scanBlock(std::u16string_view block, BlockListener& listener);

}  // namespace phonepage
