#include "sourcelines.h"

#include <algorithm>

#include "letters.h"

namespace structure {
namespace {

using namespace letters;

constexpr int kTabColumns = 8;

int advance(int column, char16_t ch) {
  return ch == u'\t' ? (column / kTabColumns + 1) * kTabColumns : column + 1;
}

SourceLine lineOf(std::u16string_view text) {
  SourceLine line;
  line.text = text;
  // Without a tab each character is a column: only the blanks at either end need reading.
  if (text.find(u'\t') == std::u16string_view::npos) {
    const auto first = std::find_if_not(text.begin(), text.end(), isBlank);
    if (first == text.end()) return line;
    const auto last = std::find_if_not(text.rbegin(), text.rend(), isBlank);
    line.blank = false;
    line.indent = static_cast<int>(first - text.begin());
    line.length = static_cast<int>(text.rend() - last);
    return line;
  }
  int column = 0;
  for (char16_t ch : text) {
    const int next = advance(column, ch);
    if (!isBlank(ch)) {
      if (line.blank) line.indent = column;
      line.blank = false;
      line.length = next;
    }
    column = next;
  }
  return line;
}

bool startsInLowerCase(std::u16string_view body) { return !body.empty() && isLower(body.front()); }

bool endsInBrokenWord(std::u16string_view body) {
  return body.size() >= 2 && isHyphen(body.back()) && isLetter(body[body.size() - 2]);
}

// The length that `permille` of the lines keep within.
int widthOf(std::vector<int> lengths, std::size_t permille) {
  if (lengths.empty()) return 0;
  std::sort(lengths.begin(), lengths.end());
  return lengths[(lengths.size() - 1) * permille / 1000];
}

}  // namespace

std::u16string_view SourceLine::body() const { return trimmed(text); }

std::vector<SourceLine> sourceLines(const std::vector<std::u16string_view>& texts) {
  std::vector<SourceLine> lines;
  lines.reserve(texts.size());
  for (const std::u16string_view text : texts) lines.push_back(lineOf(text));
  return lines;
}

LayoutFacts recogniseLayout(const std::vector<SourceLine>& lines) {
  constexpr int kWidestWrap = 120;
  std::vector<int> lengths;
  std::size_t pairs = 0;
  std::size_t wrapped = 0;               // pairs where the first line goes on in the second
  std::size_t blankRuns = 0;             // between lines of text
  std::vector<std::size_t> blockStarts;  // the first lines after a blank line
  bool seenText = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].blank) {
      if (seenText && i + 1 < lines.size() && !lines[i + 1].blank) {
        ++blankRuns;
        blockStarts.push_back(i + 1);
      }
      continue;
    }
    seenText = true;
    lengths.push_back(lines[i].length);
    if (i == 0 || lines[i - 1].blank) continue;
    ++pairs;
    if (startsInLowerCase(lines[i].body()) || endsInBrokenWord(lines[i - 1].body())) ++wrapped;
  }
  LayoutFacts facts;
  facts.width = widthOf(lengths, 900);
  facts.fullWidth = widthOf(lengths, 990);
  const std::size_t textLines = lengths.size();
  facts.hardWrapped = textLines >= 4 && pairs >= 3 && facts.width <= kWidestWrap && wrapped >= 2 &&
                      wrapped * 100 >= pairs * 15;
  if (!facts.hardWrapped) {
    const bool blankBetween = textLines >= 3 && blankRuns * 10 >= (textLines - 1) * 6;
    facts.layout = blankBetween ? Layout::BlankLines : Layout::LinePerParagraph;
    return facts;
  }
  // The prefix is what even the full lines begin with; a short line may stand further in.
  int prefix = facts.width;
  for (const SourceLine& line : lines)
    if (!line.blank && line.length * 2 >= facts.width) prefix = std::min(prefix, line.indent);
  facts.prefix = prefix;
  std::size_t indentedStarts = 0;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (lines[i].blank || lines[i - 1].blank) continue;
    const int indent = lines[i].indent - prefix;
    if (indent >= 2 && indent <= 10) ++indentedStarts;
  }
  // Blank lines also stand around headings and verse; those before a wrapped paragraph part
  // paragraphs.
  std::size_t paragraphBreaks = 0;
  for (std::size_t start : blockStarts) {
    const std::size_t next = start + 1;
    if (next < lines.size() && !lines[next].blank && lines[next].indent - prefix < 2) ++paragraphBreaks;
  }
  facts.layout = paragraphBreaks > indentedStarts ? Layout::BlankLines : Layout::IndentedStarts;
  return facts;
}

}  // namespace structure
