#include "paragraphbuilder.h"

#include <optional>

#include "headings.h"
#include "letters.h"
#include "vocabulary.h"

namespace structure {
namespace {

using namespace letters;

constexpr char16_t kLineBreak = u'\u2028';

bool endsSentence(std::u16string_view body) {
  if (body.empty()) return true;
  switch (body.back()) {
    case u'.':
    case u'!':
    case u'?':
    case u'\u2026':
    case u':':
    case u';':
    case u'\u00BB':
    case u'"':
    case u'\u201D':
    case u')': return true;
    default: return false;
  }
}

bool startsInUpperCase(std::u16string_view body) { return !body.empty() && isUpper(body.front()); }
bool startsInLowerCase(std::u16string_view body) { return !body.empty() && isLower(body.front()); }

int firstWordColumns(std::u16string_view body) {
  int columns = 0;
  while (static_cast<std::size_t>(columns) < body.size() && !isBlank(body[static_cast<std::size_t>(columns)]))
    ++columns;
  return columns;
}

std::size_t wordCount(std::u16string_view body) {
  std::size_t words = 0;
  bool inWord = false;
  for (char16_t ch : body) {
    if (!isBlank(ch) && !inWord) ++words;
    inWord = !isBlank(ch);
  }
  return words;
}

// How many capitals a line in capitals has; nothing for a line with a small letter.
std::optional<std::size_t> capitalsOnly(std::u16string_view body) {
  std::size_t capitals = 0;
  for (char16_t ch : body) {
    if (isLower(ch)) return std::nullopt;
    if (isUpper(ch)) ++capitals;
  }
  return capitals;
}

/// The walk over the lines that builds the paragraphs and headings of the result.
class ParagraphBuilder {
public:
  ParagraphBuilder(const std::vector<SourceLine>& lines, const LayoutFacts& facts,
                   const doc::CharFormat& format, const Settings& settings)
      : lines_(lines),
        facts_(facts),
        format_(format),
        headingFormat_(format),
        // Only the lines of a wrapped text are joined, and only there can a word be broken.
        vocabulary_(facts.hardWrapped ? Vocabulary(lines) : Vocabulary()) {
    headingFormat_.halfPoints = settings.pageSizes[0] * 2;
  }

  Structured build() {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      const SourceLine& line = lines_[i];
      if (line.blank) {
        close();
        ++pendingBlanks_;
        continue;
      }
      if (const auto last = takeHeading(i)) {
        i = *last;
        continue;
      }
      // A wrapped text's blank lines before its first line part nothing.
      settleBlanks(facts_.hardWrapped && paragraphs_.empty() && !open_);
      afterHeading_ = false;
      if (open_ && facts_.hardWrapped && continues(lines_[openLine_], line)) {
        join(line.body());
        openLine_ = i;
        continue;
      }
      close();
      text_ = ownText(line);
      open_ = true;
      openLine_ = i;
    }
    close();
    settleBlanks(facts_.hardWrapped || facts_.layout == Layout::BlankLines);
    if (paragraphs_.empty()) paragraphs_.push_back(doc::Paragraph{{}, format_});
    report_.layout = facts_.layout;
    report_.hardWrapped = facts_.hardWrapped;
    report_.linePrefix = facts_.prefix;
    report_.lineWidth = facts_.width;
    report_.sourceLines = lines_.size();
    report_.paragraphs = paragraphs_.size();
    return Structured{doc::Document{std::move(paragraphs_)}, report_};
  }

private:
  int indentOf(const SourceLine& line) const { return line.indent - facts_.prefix; }

  // Whether `line` goes on with the paragraph whose last line is `previous`.
  bool continues(const SourceLine& previous, const SourceLine& line) const {
    const std::u16string_view body = line.body();
    const std::u16string_view before = previous.body();
    if (indentOf(line) >= 2 || startsDialogue(previous, body)) return false;
    if (isSceneBreak(body) || isSceneBreak(before)) return false;
    // A line that ends well short of the width was ended on purpose, as verse and letters are.
    const bool endedEarly = (previous.length + 1 + firstWordColumns(body)) * 10 <= facts_.width * 7;
    if (endedEarly && (endsSentence(before) || startsInUpperCase(body) || indentOf(previous) > 10))
      return false;
    return true;
  }

  // A dash at the start of a line begins a speech, unless the dash went to the line only
  // because the line before had no room for it, or a word in lower case follows it
  // («— сказал он»).
  bool startsDialogue(const SourceLine& previous, std::u16string_view body) const {
    if (!isDash(body.front())) return false;
    const bool noRoomBefore = previous.length + 2 > facts_.fullWidth;
    std::size_t word = 1;
    while (word < body.size() && isBlank(body[word])) ++word;
    const bool goesOnInLowerCase = word < body.size() && isLower(body[word]);
    return !noRoomBefore && !goesOnInLowerCase;
  }

  // A line of its own: not a line that goes on with the paragraph before it.
  bool standsAlone(std::size_t i) const {
    if (!open_ || !facts_.hardWrapped) return true;
    const SourceLine& previous = lines_[openLine_];
    return endsSentence(previous.body()) || !continues(previous, lines_[i]);
  }

  bool goesOnInLowerCase(std::size_t i) const {
    return facts_.hardWrapped && i + 1 < lines_.size() && !lines_[i + 1].blank &&
           indentOf(lines_[i + 1]) < 2 && startsInLowerCase(lines_[i + 1].body());
  }

  bool betweenBlankLines(std::size_t i) const {
    return (i == 0 || lines_[i - 1].blank) && (i + 1 == lines_.size() || lines_[i + 1].blank);
  }

  std::optional<std::size_t> nextTextLine(std::size_t i) const {
    for (std::size_t j = i + 1; j < lines_.size(); ++j)
      if (!lines_[j].blank) return j;
    return std::nullopt;
  }

  std::optional<std::size_t> previousTextLine(std::size_t i) const {
    for (std::size_t j = i; j-- > 0;)
      if (!lines_[j].blank) return j;
    return std::nullopt;
  }

  bool isNumeralLine(std::optional<std::size_t> i) const {
    return i && headingKind(lines_[*i].body()) == HeadingKind::Numeral;
  }

  // A number among numbers is a list, one with no text after it heads nothing, and one inside
  // a sentence (a page's number in a scanned book) is none either.
  bool numeralHeadsText(std::size_t i) const {
    const auto next = nextTextLine(i);
    const auto previous = previousTextLine(i);
    if (!next || isNumeralLine(next) || isNumeralLine(previous)) return false;
    return !previous || endsSentence(lines_[*previous].body()) || !startsInLowerCase(lines_[*next].body());
  }

  // A story's name in capitals: on a line between blank lines, or at the top of the text
  // above a heading or a blank line; in a text of a line per paragraph, any line in capitals
  // that ends no sentence.
  bool isCapitalTitle(std::size_t i) const {
    const std::u16string_view body = lines_[i].body();
    if (body.size() > 80 || isDash(body.front()) || isSceneBreak(body)) return false;
    const auto capitals = capitalsOnly(body);
    if (!capitals || *capitals < 3 || *capitals * 2 < body.size()) return false;
    if (body.back() == u',' || body.back() == u';') return false;
    if (betweenBlankLines(i)) return true;
    const auto next = i + 1 < lines_.size() ? std::optional<std::size_t>(i + 1) : std::nullopt;
    if (!previousTextLine(i) && (!next || lines_[*next].blank || headingKind(lines_[*next].body())))
      return true;
    return facts_.layout == Layout::LinePerParagraph && !endsSentence(body);
  }

  // The name of a chapter on the line after its number: short, and no sentence.
  bool isChapterName(std::size_t j) const {
    const std::u16string_view body = lines_[j].body();
    if (body.size() > 60 || wordCount(body) > 8 || isDash(body.front())) return false;
    if (headingKind(body) || isSceneBreak(body)) return false;
    const auto capitals = capitalsOnly(body);
    if (!capitals || *capitals == 0) {
      if (endsSentence(body) || body.back() == u',') return false;
      if (facts_.hardWrapped && lines_[j].length * 10 >= facts_.width * 8) return false;
    }
    if (j + 1 < lines_.size() && !lines_[j + 1].blank && indentOf(lines_[j + 1]) < 2 &&
        startsInLowerCase(lines_[j + 1].body()))
      return false;
    return startsInUpperCase(body) || isDigit(body.front()) || body.front() == u'\u00AB';
  }

  // The heading that starts at line i, as the last line it takes; nothing for a line of text.
  std::optional<std::size_t> takeHeading(std::size_t i) {
    const std::u16string_view body = lines_[i].body();
    std::u16string heading(body);
    std::size_t last = i;
    if (const auto kind = headingKind(body)) {
      if (!standsAlone(i) || goesOnInLowerCase(i)) return std::nullopt;
      if (*kind == HeadingKind::Numeral && !numeralHeadsText(i)) return std::nullopt;
      if (isBareNumbering(body)) {
        if (const auto next = nextTextLine(i); next && isChapterName(*next)) {
          heading += kLineBreak;
          heading += lines_[*next].body();
          report_.blankLinesRemoved += *next - i - 1;
          last = *next;
        }
      }
    } else if (!isCapitalTitle(i)) {
      return std::nullopt;
    }
    close();
    settleBlanks(true);
    paragraphs_.push_back(doc::Paragraph{{doc::Run{std::move(heading), headingFormat_}}, headingFormat_});
    ++report_.chapters;
    afterHeading_ = true;
    return last;
  }

  // The blank lines met since the last line of text: separators go, other blank lines stay.
  void settleBlanks(bool separating) {
    if (pendingBlanks_ == 0) return;
    if (separating || afterHeading_ || facts_.layout == Layout::BlankLines) {
      report_.blankLinesRemoved += pendingBlanks_;
    } else {
      for (std::size_t k = 0; k < pendingBlanks_; ++k) paragraphs_.push_back(doc::Paragraph{{}, format_});
    }
    pendingBlanks_ = 0;
  }

  // A line as its own paragraph starts: a wrapped text's lines lose the common prefix and
  // their trailing spaces, and keep their indent; other texts keep their lines as they are.
  std::u16string ownText(const SourceLine& line) const {
    if (!facts_.hardWrapped) return std::u16string(line.text);
    std::size_t start = 0;
    int column = 0;
    while (start < line.text.size() && isBlank(line.text[start]) && column < facts_.prefix) {
      column = line.text[start] == u'\t' ? (column / 8 + 1) * 8 : column + 1;
      ++start;
    }
    std::size_t end = line.text.size();
    while (end > start && isBlank(line.text[end - 1])) --end;
    return std::u16string(line.text.substr(start, end - start));
  }

  // Joins a line to the open paragraph with one space, or, after a word broken by a hyphen,
  // with none; the hyphen goes when the text has the whole word elsewhere.
  void join(std::u16string_view body) {
    ++report_.linesJoined;
    const std::size_t size = text_.size();
    if (size >= 2 && isHyphen(text_.back()) && isLetter(text_[size - 2]) && isLetter(body.front())) {
      std::size_t start = size - 1;
      while (start > 0 && isLetter(text_[start - 1])) --start;
      std::u16string whole = lowered(std::u16string_view(text_).substr(start, size - 1 - start));
      for (std::size_t k = 0; k < body.size() && isLetter(body[k]); ++k) whole += toLower(body[k]);
      if (vocabulary_.has(whole)) {
        text_.pop_back();
        ++report_.hyphensRemoved;
      }
      text_ += body;
      return;
    }
    text_ += u' ';
    text_ += body;
  }

  void close() {
    if (!open_) return;
    doc::Paragraph paragraph{{}, format_};
    if (!text_.empty()) paragraph.runs.push_back(doc::Run{std::move(text_), format_});
    paragraphs_.push_back(std::move(paragraph));
    text_.clear();
    open_ = false;
  }

  const std::vector<SourceLine>& lines_;
  const LayoutFacts& facts_;
  doc::CharFormat format_;
  doc::CharFormat headingFormat_;
  Vocabulary vocabulary_;
  std::vector<doc::Paragraph> paragraphs_;
  Report report_;
  std::u16string text_;
  bool open_ = false;
  std::size_t openLine_ = 0;
  std::size_t pendingBlanks_ = 0;
  bool afterHeading_ = false;
};

}  // namespace

Structured buildParagraphs(const std::vector<SourceLine>& lines, const LayoutFacts& facts,
                           const doc::CharFormat& format, const Settings& settings) {
  return ParagraphBuilder(lines, facts, format, settings).build();
}

}  // namespace structure
