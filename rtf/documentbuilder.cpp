/*
 * Text gathers in an open paragraph, which moves into the document when it ends; finishing hands
 * the document over and leaves the builder empty.
 */
#include "documentbuilder.h"

#include <utility>

namespace rtf {

void DocumentBuilder::append(std::u16string_view text, const CharFormat& format) {
  if (text.empty()) return;
  if (!open_.runs.empty() && open_.runs.back().format == format) {
    open_.runs.back().text.append(text);
  } else {
    open_.runs.push_back(Run{std::u16string(text), format});
  }
}

void DocumentBuilder::endParagraph(const CharFormat& format) {
  open_.endFormat = format;
  doc_.paragraphs.push_back(std::move(open_));
  open_ = Paragraph{};
}

void DocumentBuilder::dropLast(char16_t ch) {
  // back() is valid here because no run is ever kept empty: append ignores empty text, and an
  // emptied run is removed below.
  if (open_.runs.empty() || open_.runs.back().text.back() != ch) return;
  open_.runs.back().text.pop_back();
  if (open_.runs.back().text.empty()) open_.runs.pop_back();
}

Document DocumentBuilder::finish(const CharFormat& format, bool keepEmptyTail) {
  if (!open_.runs.empty() || keepEmptyTail || doc_.paragraphs.empty()) endParagraph(format);
  Document result = std::move(doc_);
  doc_ = Document{};
  return result;
}

}  // namespace rtf
