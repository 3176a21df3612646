/*
 * Collects a reader's text, paragraph ends and notices into one ReadResult. addText and
 * addCharacter both end in append(), which drops leading spaces when asked and remembers the look
 * last written; endParagraph and finish use that look.
 */
#include "resultbuilder.h"

#include <algorithm>

#include "utf8.h"
#include "utf16.h"

namespace readers {
namespace {

// Markup read as far as it goes can carry control characters; the document holds none but the
// tab.
void appendCharacter(std::u16string& out, char32_t ch) {
  codec::appendUtf16(out, ch < 0x20 && ch != U'\t' ? U' ' : ch);
}

}  // namespace

void ResultBuilder::addText(std::string_view utf8, const RunLook& look) {
  if (utf8.empty()) return;
  std::u16string text;
  codec::decodeUtf8(utf8, [&](char32_t ch) { appendCharacter(text, ch); });
  append(text, look);
}

void ResultBuilder::addCharacter(char16_t character, const RunLook& look) {
  append(std::u16string_view(&character, 1), look);
}

void ResultBuilder::append(std::u16string_view text, const RunLook& look) {
  if (droppingSpaces_) {
    const std::size_t kept = text.find_first_not_of(u" \t");
    // The flag stays on when a piece is all spaces, so dropping carries over to the next piece.
    if (kept == std::u16string_view::npos) return;
    text.remove_prefix(kept);
    droppingSpaces_ = false;
  }
  if (text.empty()) return;
  document_.append(text, charFormatOf(look));
  last_ = look;
}

void ResultBuilder::endParagraph(const RunLook& look) {
  // A paragraph with nothing but dropped spaces must not eat the start of the next one.
  droppingSpaces_ = false;
  // last_ may stem from an earlier paragraph, so it counts only when this one has text.
  document_.endParagraph(charFormatOf(paragraphHasText() ? last_ : look));
}

void ResultBuilder::notice(Notice notice) {
  if (std::find(notices_.begin(), notices_.end(), notice) == notices_.end()) notices_.push_back(notice);
}

ReadResult ResultBuilder::finish(BookInfo book) {
  ReadResult result;
  result.document = document_.finish(charFormatOf(last_), false);
  result.book = std::move(book);
  // The notices are moved out, so finish is meant to be the last call.
  result.notices = std::move(notices_);
  return result;
}

}  // namespace readers
