#pragma once

#include <string>

#include "blocklistener.h"
#include "settings.h"

namespace phonepage {

/// Writes a page's block as the editor's RTF body, Windows-1251: each tag and line end as its
/// control word with its delimiting space, entities and escapes as the characters they stand
/// for, the RTF specials typed escaped, and a character the code page lacks as "\uN?".
class BlockRtfWriter : public BlockListener {
public:
  BlockRtfWriter(std::string& out, const Settings& settings) : out_(out), settings_(settings) {}

  void text(std::u16string_view characters) override;
  void tag(BlockTag tag, PageSize size) override;
  void entity(char32_t ch) override;
  void escapedByte(unsigned char byte) override;
  void lineEnd() override;

private:
  std::string& out_;
  const Settings& settings_;
};

}  // namespace phonepage
