/*
 * Builds paragraphs from text that arrives piece by piece, so white space is settled across calls
 * and not within one piece. A collapsible run is only noted in spaceDue_ and is written when a
 * character follows, unless afterSpace_ says that a space, a break or a paragraph's start already
 * stands there. open_ tells whether the paragraph has content, so that endBlock on an empty one
 * adds nothing. Calls have to come in document order, with finish last.
 */
#include "paragraphcollector.h"

#include "utf8.h"
#include "utf16.h"

#include <string>

namespace readers {
namespace {

constexpr char16_t kLineBreak = u'\u2028';

bool isMarkupSpace(char32_t ch) {
  return ch == U' ' || ch == U'\t' || ch == U'\n' || ch == U'\r' || ch == U'\f';
}
bool isLineEnd(char32_t ch) { return ch == U'\n' || ch == U'\r'; }

}  // namespace

void ParagraphCollector::appendSpace(const doc::CharFormat& format) {
  builder_.append(u' ', format);
  open_ = true;
  afterSpace_ = true;
  last_ = u' ';
}

void ParagraphCollector::text(std::string_view utf8, const doc::CharFormat& format, Spacing spacing) {
  std::u16string out;
  // Characters are gathered and handed over in one piece, a space due before the next one.
  const auto flush = [&] {
    if (out.empty()) return;
    builder_.append(out, format);
    open_ = true;
    last_ = out.back();
    out.clear();
  };
  const auto putDueSpace = [&] {
    if (spaceDue_ && !afterSpace_) {
      // Text gathered so far stands before the space and has to reach the builder first. The space
      // takes the format of its own run: in "<b>a </b>b" it is bold.
      flush();
      appendSpace(spaceFormat_);
    }
    spaceDue_ = false;
  };
  std::size_t i = 0;
  while (i < utf8.size()) {
    char32_t ch = 0;
    const std::size_t n = codec::utf8Sequence(utf8, i, ch);
    // A byte that starts no valid sequence becomes U+FFFD, and the reading moves on by one byte.
    if (n == 0) ch = U'\uFFFD';
    // Control characters are no text (an HTML parser lets some through); tab and line ends are.
    if (ch < 0x20 && ch != U'\t' && ch != U'\n' && ch != U'\r' && ch != U'\f') {
      i += n ? n : 1;
      continue;
    }
    if (spacing == Spacing::Preformatted) {
      i += n ? n : 1;
      if (ch == U'\r' && i < utf8.size() && utf8[i] == '\n') continue;  // CR LF ends one line
      if (isLineEnd(ch)) {
        flush();
        // Unlike endBlock, this also ends an empty paragraph, so blank lines in a pre are kept.
        builder_.endParagraph(format);
        ++paragraphs_;
        open_ = false;
        last_ = 0;
        afterSpace_ = true;
        continue;
      }
      codec::appendUtf16(out, ch);
      afterSpace_ = ch == U' ' || ch == U'\t';
      continue;
    }
    if (!isMarkupSpace(ch)) {
      putDueSpace();
      codec::appendUtf16(out, ch);
      afterSpace_ = false;
      i += n ? n : 1;
      continue;
    }
    // A run of white space: kept as typed, or one collapsible space.
    std::size_t end = i;
    bool lineEnd = false;
    // Testing single bytes is enough: the bytes of a longer UTF-8 sequence are all 0x80 or above
    // and match no space.
    while (end < utf8.size() && isMarkupSpace(static_cast<unsigned char>(utf8[end]))) {
      lineEnd = lineEnd || isLineEnd(static_cast<unsigned char>(utf8[end]));
      ++end;
    }
    // With KeepSpaces "a  b" keeps both spaces, but a run with a line end is source layout and
    // becomes one space.
    if (spacing == Spacing::KeepSpaces && !lineEnd) {
      putDueSpace();
      for (std::size_t k = i; k < end; ++k) out += static_cast<char16_t>(utf8[k]);
      afterSpace_ = true;
    } else if (!spaceDue_) {
      // The first run sets the format; further runs before the next character add nothing.
      spaceDue_ = true;
      spaceFormat_ = format;
    }
    i = end;
  }
  flush();
}

void ParagraphCollector::lineBreak(const doc::CharFormat& format) {
  builder_.append(kLineBreak, format);
  open_ = true;
  // Spaces on either side of a break vanish: "a <br> b" collapses to "a", the break and "b".
  spaceDue_ = false;
  afterSpace_ = true;
  last_ = kLineBreak;
}

void ParagraphCollector::endBlock(const doc::CharFormat& format, bool dropTrailingBreak) {
  spaceDue_ = false;
  afterSpace_ = true;
  if (!open_) return;
  // The paragraph is still ended below, so "<p><br></p>" leaves one empty paragraph.
  if (dropTrailingBreak && last_ == kLineBreak) builder_.dropLast(kLineBreak);
  builder_.endParagraph(format);
  ++paragraphs_;
  open_ = false;
  last_ = 0;
}

void ParagraphCollector::emptyParagraph(const doc::CharFormat& format) {
  endBlock(format, false);
  // Goes to the builder directly, as endBlock would skip a paragraph without content.
  builder_.endParagraph(format);
  ++paragraphs_;
}

doc::Document ParagraphCollector::finish(const doc::CharFormat& format) {
  // Text after the last block is still open here and would otherwise not be ended as a paragraph.
  endBlock(format, false);
  return builder_.finish(format, false);
}

}  // namespace readers
