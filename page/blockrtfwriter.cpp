#include "blockrtfwriter.h"

#include <optional>

#include "cp1251.h"
#include "pageimport.h"

namespace phonepage {
namespace {

// A character of the text as RTF: the RTF specials escaped, control characters and the code
// page's characters as their bytes, any other as a unicode word.
void appendCharacter(std::string& out, char32_t ch) {
  const std::optional<unsigned char> byte = ch < 0x20
                                                ? std::optional<unsigned char>(static_cast<unsigned char>(ch))
                                                : codec::cp1251::fromUnicode(ch);
  if (!byte) {
    codec::cp1251::appendRtfUnicode(out, ch);
    return;
  }
  if (*byte == '\\' || *byte == '{' || *byte == '}') out += '\\';
  out += static_cast<char>(*byte);
}

}  // namespace

void BlockRtfWriter::text(std::u16string_view characters) {
  for (std::size_t i = 0; i < characters.size(); ++i) {
    const char16_t unit = characters[i];
    if (unit >= 0x20 && unit < 0x80 && unit != u'\\' && unit != u'{' && unit != u'}') {
      out_ += static_cast<char>(unit);
      continue;
    }
    // The halves of a pair are written as the two unicode words of their character.
    appendCharacter(out_, unit);
  }
}

void BlockRtfWriter::tag(BlockTag tag, PageSize size) {
  switch (tag) {
    case BlockTag::Bold: out_ += "\\b "; break;
    case BlockTag::BoldEnd: out_ += "\\b0 "; break;
    case BlockTag::Underline: out_ += "\\ul "; break;
    case BlockTag::UnderlineEnd: out_ += "\\ulnone "; break;
    case BlockTag::Size: out_ += sizeControlWord(halfPointsOf(size, settings_) / 2) + " "; break;
  }
}

void BlockRtfWriter::entity(char32_t ch) { appendCharacter(out_, ch); }

void BlockRtfWriter::escapedByte(unsigned char byte) {
  static constexpr char kHex[] = "0123456789abcdef";
  out_ += "\\'";
  out_ += kHex[byte / 16];
  out_ += kHex[byte % 16];
}

void BlockRtfWriter::lineEnd() { out_ += "\\par "; }

}  // namespace phonepage
