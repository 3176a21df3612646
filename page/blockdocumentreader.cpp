#include "blockdocumentreader.h"

#include <algorithm>

#include "codepages.h"

namespace phonepage {
namespace {

bool isShown(char16_t ch) { return ch >= 0x20 || ch == u'\t'; }

}  // namespace

void BlockDocumentReader::text(std::u16string_view characters) {
  // Control characters are rare: the text goes in whole, or in the pieces between them.
  while (!characters.empty()) {
    const auto hidden = std::find_if_not(characters.begin(), characters.end(), isShown);
    const auto shown = static_cast<std::size_t>(hidden - characters.begin());
    builder_.append(characters.substr(0, shown), format_);
    characters.remove_prefix(std::min(shown + 1, characters.size()));
  }
}

void BlockDocumentReader::tag(BlockTag tag, PageSize size) {
  switch (tag) {
    case BlockTag::Bold: format_.bold = true; break;
    case BlockTag::BoldEnd: format_.bold = false; break;
    case BlockTag::Underline: format_.underline = true; break;
    case BlockTag::UnderlineEnd: format_.underline = false; break;
    case BlockTag::Size:
      if (const int halfPoints = halfPointsOf(size, settings_); halfPoints > 0)
        format_.halfPoints = halfPoints;
      break;
  }
}

void BlockDocumentReader::entity(char32_t ch) {
  if (ch < 0x10000) {
    append(static_cast<char16_t>(ch));
    return;
  }
  append(static_cast<char16_t>(0xD800 + ((ch - 0x10000) >> 10)));
  append(static_cast<char16_t>(0xDC00 + ((ch - 0x10000) & 0x3FF)));
}

void BlockDocumentReader::escapedByte(unsigned char byte) {
  constexpr int kWindows1251 = 1251;
  if (byte >= 0x20 || byte == '\t') append(codec::decodeByte(kWindows1251, byte));
}

void BlockDocumentReader::lineEnd() { builder_.endParagraph(format_); }

doc::Document BlockDocumentReader::finish() {
  // Pages have always opened with the end of the text in the editor's plain format, black,
  // whatever the tags left in force: text typed there starts afresh.
  doc::CharFormat end = format_;
  end.bold = end.underline = false;
  end.halfPoints = doc::CharFormat{}.halfPoints;
  end.color = doc::Color{};
  return builder_.finish(end, false);
}

void BlockDocumentReader::append(char16_t ch) {
  if (isShown(ch)) builder_.append(ch, format_);
}

}  // namespace phonepage
