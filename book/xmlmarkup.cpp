/*
 * Turns the pieces of one line into escaped XML text, with inline tags for their looks. appendLine
 * keeps a stack of the tags now open and, at each piece, closes and opens only what the change of
 * look requires; the text itself then goes through appendEscaped. The caller's InlineTags decide
 * which looks get a tag at all, so one routine serves formats with different markup.
 */
#include "xmlmarkup.h"

#include <array>

namespace book {
namespace {

// The looks in the order their tags nest: bold outermost, the size innermost.
enum class Mark { Bold, Underline, Large, Small };

bool wanted(Mark mark, const Look& look) {
  switch (mark) {
    case Mark::Bold: return look.bold;
    case Mark::Underline: return look.underline;
    case Mark::Large: return look.size == TextSize::Large;
    case Mark::Small: return look.size == TextSize::Small;
  }
  return false;
}

void openTag(std::string& out, Mark mark, const InlineTags& tags) {
  switch (mark) {
    case Mark::Bold: out.append("<").append(tags.bold).append(">"); break;
    case Mark::Underline: out.append("<").append(tags.underline).append(">"); break;
    case Mark::Large: out.append(tags.largeOpen); break;
    case Mark::Small: out.append(tags.smallOpen); break;
  }
}

void closeTag(std::string& out, Mark mark, const InlineTags& tags) {
  switch (mark) {
    case Mark::Bold: out.append("</").append(tags.bold).append(">"); break;
    case Mark::Underline: out.append("</").append(tags.underline).append(">"); break;
    case Mark::Large: out.append(tags.largeClose); break;
    case Mark::Small: out.append(tags.smallClose); break;
  }
}

// A size counts as marked by its start tag alone, so a size end tag given without a start tag is
// never written.
bool marked(Mark mark, const InlineTags& tags) {
  switch (mark) {
    case Mark::Bold: return !tags.bold.empty();
    case Mark::Underline: return !tags.underline.empty();
    case Mark::Large: return !tags.largeOpen.empty();
    case Mark::Small: return !tags.smallOpen.empty();
  }
  return false;
}

constexpr std::array<Mark, 4> kNesting = {Mark::Bold, Mark::Underline, Mark::Large, Mark::Small};

}  // namespace

void appendEscaped(std::string& out, std::string_view text) {
  static constexpr std::array<bool, 256> kSpecial = [] {
    std::array<bool, 256> special{};
    special['<'] = special['>'] = special['&'] = special['"'] = true;
    return special;
  }();
  std::size_t from = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The cast keeps UTF-8 bytes of 0x80 and up from becoming negative indexes where char is
    // signed.
    if (!kSpecial[static_cast<unsigned char>(text[i])]) continue;
    out.append(text, from, i - from);
    switch (text[i]) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      default: out += "&quot;"; break;
    }
    from = i + 1;
  }
  out.append(text, from);
}

// Tags may not overlap: with bold and underline open in that order and a piece that is only
// underlined, keep is 0, so both close and underline opens again.
void appendLine(std::string& out, const Line& line, const InlineTags& tags) {
  std::array<Mark, 4> open{};
  std::size_t depth = 0;
  for (const Piece& piece : line) {
    if (piece.text.empty()) continue;
    // Close from the innermost outwards until every tag still open is wanted, then open the rest.
    std::size_t keep = 0;
    while (keep < depth && wanted(open[keep], piece.look)) ++keep;
    while (depth > keep) closeTag(out, open[--depth], tags);
    for (Mark mark : kNesting) {
      if (!marked(mark, tags) || !wanted(mark, piece.look)) continue;
      bool isOpen = false;
      for (std::size_t i = 0; i < depth; ++i) isOpen = isOpen || open[i] == mark;
      if (isOpen) continue;
      openTag(out, mark, tags);
      // A mark is pushed only when it is not yet open, so depth cannot exceed the four slots.
      open[depth++] = mark;
    }
    appendEscaped(out, piece.text);
  }
  while (depth > 0) closeTag(out, open[--depth], tags);
}

}  // namespace book
