/*
 * Recognises chapter headings and scene breaks in single lines of Russian text. A line loses its
 * decoration, is split into words and is tried in parseHeading as a part word with a number, then
 * as a bare number, then as a named part such as «Пролог». The public functions on headings all
 * rest on that result and differ in what they ask of it. Scene breaks are judged apart, from the
 * characters alone, and headingKind lets them win over a heading.
 */
#include "headings.h"

#include <algorithm>
#include <array>
#include <string>

#include "letters.h"
#include "utf8.h"
#include "utf16.h"

namespace structure {
namespace {

using namespace letters;

// A heading's words: a word, and whether the numbering ends with a name after it.
struct ParsedHeading {
  HeadingKind kind;
  bool named;  // «Глава I. Сержант гвардии», «I. Детство»
};

// The words of a line as a heading reads them: the first few, which say what it is, and how
// many there are. Every line of a text is asked, so nothing is allocated.
class Words {
public:
  explicit Words(std::u16string_view line) {
    std::size_t i = 0;
    while (i < line.size()) {
      while (i < line.size() && isBlank(line[i])) ++i;
      const std::size_t start = i;
      while (i < line.size() && !isBlank(line[i])) ++i;
      if (i == start) continue;
      // Words past the fourth are counted but not kept, so size() may exceed what operator[] can
      // reach.
      if (count_ < first_.size()) first_[count_] = line.substr(start, i - start);
      ++count_;
    }
  }
  std::size_t size() const { return count_; }
  // An index above 3 throws. parseHeading stays within it: the number is at most word 2, and
  // nameAfterNumber looks one word further, as in «Глава двадцать первая — Детство».
  std::u16string_view operator[](std::size_t i) const { return first_.at(i); }

private:
  std::array<std::u16string_view, 4> first_{};
  std::size_t count_ = 0;
};

// Whether a word is `lower` in any letter case.
bool sameWord(std::u16string_view word, std::u16string_view lower) {
  if (word.size() != lower.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i)
    if (toLower(word[i]) != lower[i]) return false;
  return true;
}

bool startsWithWord(std::u16string_view word, std::u16string_view lower) {
  return word.size() >= lower.size() && sameWord(word.substr(0, lower.size()), lower);
}

// Stars around a heading are its decoration: «* ЧАСТЬ ПЕРВАЯ *».
std::u16string_view undecorated(std::u16string_view line) {
  line = trimmed(line);
  while (!line.empty() && line.front() == u'*') line = trimmed(line.substr(1));
  while (!line.empty() && line.back() == u'*') line = trimmed(line.substr(0, line.size() - 1));
  return line;
}

bool endsNumbering(char16_t ch) { return ch == u'.' || ch == u':'; }

// Takes off one sign at most: «I.» becomes «I», but «I..» keeps a point and is no number.
std::u16string_view withoutPoint(std::u16string_view word) {
  if (!word.empty() && endsNumbering(word.back())) word.remove_suffix(1);
  return word;
}

// Typewriters and scanners give Cyrillic «Х» and «І» for the Latin letters.
char16_t romanDigit(char16_t ch) {
  if (ch == u'\u0425') return u'X';
  if (ch == u'\u0406') return u'I';
  return ch;
}

// Zero means no Roman digit. Small letters give zero too, so «iv» is not a number.
int romanValue(char16_t ch) {
  switch (romanDigit(ch)) {
    case u'I': return 1;
    case u'V': return 5;
    case u'X': return 10;
    case u'L': return 50;
    default: return 0;
  }
}

// Takes the largest step that still fits, with 40, 9 and 4 as steps of their own: 84 gives L, then
// XXX, then IV.
std::u16string romanOf(int value) {
  static constexpr std::array<std::pair<int, std::u16string_view>, 7> kSteps{{
      {50, u"L"},
      {40, u"XL"},
      {10, u"X"},
      {9, u"IX"},
      {5, u"V"},
      {4, u"IV"},
      {1, u"I"},
  }};
  std::u16string text;
  for (const auto& [step, digits] : kSteps) {
    while (value >= step) {
      text += digits;
      value -= step;
    }
  }
  return text;
}

// A Roman number as books count chapters, written the usual way: «XIV», not «XIIII».
bool isRoman(std::u16string_view word) {
  // The longest numeral below 90 is LXXXVIII, 88, with eight letters.
  if (word.empty() || word.size() > 8) return false;
  int value = 0;
  std::u16string latin;
  for (std::size_t i = 0; i < word.size(); ++i) {
    const int digit = romanValue(word[i]);
    if (digit == 0) return false;
    const int next = i + 1 < word.size() ? romanValue(word[i + 1]) : 0;
    // A digit smaller than the next is subtracted: XIV is 10 - 1 + 5 = 14.
    value += digit < next ? -digit : digit;
    latin += romanDigit(word[i]);
  }
  // XIIII also adds up to 14, but romanOf(14) is XIV, so the comparison rejects it. The bound of
  // 90 matters as well: with no step for 90, romanOf would spell it LXL and accept that form.
  return value > 0 && value < 90 && romanOf(value) == latin;
}

// Accepts 1 to 999 without a leading zero, so a line that is just a year, «1812», is not taken for
// a chapter number.
bool isArabic(std::u16string_view word) {
  if (word.empty() || word.size() > 3 || word.front() == u'0') return false;
  for (char16_t ch : word)
    if (!isDigit(ch)) return false;
  return true;
}

// «1-я», «2-й», «3-е»: a number with the ending of its ordinal.
std::u16string_view withoutOrdinalEnding(std::u16string_view word) {
  const std::size_t dash = word.rfind(u'-');
  if (dash == std::u16string_view::npos || dash == 0) return word;
  const std::u16string_view ending = word.substr(dash + 1);
  for (std::u16string_view allowed : {u"я", u"й", u"е", u"ая", u"ой", u"ый", u"ья", u"ий"})
    if (sameWord(ending, allowed)) return word.substr(0, dash);
  return word;
}

// The point goes first, since it would hide the ending: «2-й.» becomes «2-й», then «2».
bool isNumber(std::u16string_view word) {
  word = withoutOrdinalEnding(withoutPoint(word));
  return isRoman(word) || isArabic(word);
}

constexpr std::array<std::u16string_view, 26> kOrdinalStems{
    u"перв",        u"втор",      u"трет",       u"четверт",   u"четвёрт",     u"пят",         u"шест",
    u"седьм",       u"восьм",     u"девят",      u"десят",     u"одиннадцат",  u"двенадцат",   u"тринадцат",
    u"четырнадцат", u"пятнадцат", u"шестнадцат", u"семнадцат", u"восемнадцат", u"девятнадцат", u"двадцат",
    u"тридцат",     u"сороков",   u"пятидесят",  u"последн",   u"заключительн"};
constexpr std::array<std::u16string_view, 9> kOrdinalEndings{u"ая", u"ый", u"ой", u"ое", u"ья",
                                                             u"ий", u"ье", u"яя", u"ее"};
constexpr std::array<std::u16string_view, 4> kTens{u"двадцать", u"тридцать", u"сорок", u"пятьдесят"};

bool isOrdinal(std::u16string_view word) {
  word = withoutPoint(word);
  for (std::u16string_view stem : kOrdinalStems) {
    // A stem that fits with a wrong ending does not settle it, as some stems begin others:
    // «пятнадцатая» fails on «пят», which leaves «надцатая», and passes on «пятнадцат».
    if (!startsWithWord(word, stem)) continue;
    const std::u16string_view ending = word.substr(stem.size());
    for (std::u16string_view allowed : kOrdinalEndings)
      if (sameWord(ending, allowed)) return true;
  }
  return false;
}

// Tens count only before an ordinal, as in «двадцать первая»; they are no number by themselves.
bool isTens(std::u16string_view word) {
  for (std::u16string_view tens : kTens)
    if (sameWord(word, tens)) return true;
  return false;
}

// The words a numbered part of a book is called by.
constexpr std::array<std::u16string_view, 11> kPartWords{u"глава",  u"часть", u"книга",  u"том",
                                                         u"ночь",   u"день",  u"песнь",  u"действие",
                                                         u"раздел", u"отдел", u"тетрадь"};

// Parts of a book that stand alone, in one or two words.
constexpr std::array<std::u16string_view, 17> kNamedParts{
    u"пролог",       u"эпилог",     u"посвящение", u"заключение",      u"предисловие",       u"послесловие",
    u"введение",     u"вступление", u"примечания", u"приложение",      u"от автора",         u"от издателя",
    u"от редактора", u"оглавление", u"содержание", u"предуведомление", u"вместо предисловия"};

bool isPartWord(std::u16string_view word) {
  word = withoutPoint(word);
  for (std::u16string_view part : kPartWords)
    if (sameWord(word, part)) return true;
  return false;
}

bool isDashWord(std::u16string_view word) { return word.size() == 1 && isDash(word.front()); }

// After its number a heading may go on with a name, set off by a point, a colon or a dash.
std::optional<bool> nameAfterNumber(const Words& words, std::size_t numberAt) {
  // False means the number ends the line, true that a name follows. Nothing means that more words
  // follow with no sign between, as in «Глава первая была скучна», which is prose.
  if (numberAt + 1 == words.size()) return false;
  if (endsNumbering(words[numberAt].back())) return true;
  if (isDashWord(words[numberAt + 1]) && numberAt + 2 < words.size()) return true;
  return std::nullopt;
}

std::optional<ParsedHeading> parseHeading(std::u16string_view line) {
  const std::u16string_view text = undecorated(line);
  // The limit is in UTF-16 units and keeps long paragraphs that merely begin like a heading out.
  if (text.empty() || text.size() > 80) return std::nullopt;
  const Words words(text);
  if (isPartWord(words[0]) && !endsNumbering(words[0].back()) && words.size() >= 2) {
    std::size_t numberAt = 1;
    // For «Глава двадцать первая» the ordinal is word 2, and the name is looked for after it.
    if (isTens(words[1]) && words.size() >= 3 && isOrdinal(words[2])) numberAt = 2;
    if (isNumber(words[numberAt]) || isOrdinal(words[numberAt])) {
      if (const auto named = nameAfterNumber(words, numberAt))
        return ParsedHeading{HeadingKind::Numbered, *named};
    }
    return std::nullopt;
  }
  if (isNumber(words[0])) {
    if (words.size() == 1) return ParsedHeading{HeadingKind::Numeral, false};
    // The word right after the number must start with a letter: «I. Детство» passes, while a lone
    // dash there does not.
    if (const auto named = nameAfterNumber(words, 0); named && *named && isLetter(words[1].front()))
      return ParsedHeading{HeadingKind::Numeral, true};
    return std::nullopt;
  }
  // The whole text is compared, inner spaces included, once closing signs are off: «ЭПИЛОГ!»
  // matches, «Эпилог войны» does not.
  std::u16string_view name = text;
  while (!name.empty() && (endsNumbering(name.back()) || name.back() == u'!')) name.remove_suffix(1);
  for (std::u16string_view part : kNamedParts)
    if (sameWord(name, part)) return ParsedHeading{HeadingKind::Named, false};
  return std::nullopt;
}

bool isSceneMark(char16_t ch) {
  return ch == u'*' || isDash(ch) || ch == u'=' || ch == u'~' || ch == u'#' || ch == u'_' ||
         ch == u'\u2022' || ch == u'\u00B7' || ch == u'.' || ch == u'\u2026';
}

bool isCross(std::u16string_view word) {
  return word.size() == 1 &&
         (word[0] == u'x' || word[0] == u'X' || word[0] == u'\u0445' || word[0] == u'\u0425');
}

}  // namespace

std::optional<HeadingKind> headingKind(std::u16string_view line) {
  if (isSceneBreak(line)) return std::nullopt;
  const auto parsed = parseHeading(line);
  if (!parsed) return std::nullopt;
  return parsed->kind;
}

// True for «Глава I» and «5»; false for «Глава I. Детство», which has its name, and for «Пролог»,
// which has no number.
bool isBareNumbering(std::u16string_view line) {
  const auto parsed = parseHeading(line);
  return parsed && parsed->kind != HeadingKind::Named && !parsed->named;
}

bool isChapterHeading(std::u16string_view heading) {
  // Only the part before the first line separator is judged; without one, npos makes substr take
  // the whole heading.
  const std::size_t lineEnd = heading.find(u'\u2028');
  return headingKind(heading.substr(0, lineEnd)).has_value();
}

bool isChapterHeading(std::string_view utf8Heading) {
  std::u16string text;
  codec::decodeUtf8(utf8Heading, [&text](char32_t ch) { codec::appendUtf16(text, ch); });
  return isChapterHeading(std::u16string_view(text));
}

bool isSceneBreak(std::u16string_view line) {
  const std::u16string_view text = trimmed(line);
  // all_of holds for an empty range, so without this a blank line would be a scene break.
  if (text.empty()) return false;
  if (std::all_of(text.begin(), text.end(), [](char16_t ch) { return isBlank(ch) || isSceneMark(ch); }))
    return true;
  // «х х х»: three crosses or more, and nothing else.
  std::size_t crosses = 0;
  for (std::size_t i = 0; i < text.size();) {
    while (i < text.size() && isBlank(text[i])) ++i;
    const std::size_t start = i;
    while (i < text.size() && !isBlank(text[i])) ++i;
    if (!isCross(text.substr(start, i - start))) return false;
    ++crosses;
  }
  // A single «Х» falls short of three, which leaves it to headingKind as the numeral ten.
  return crosses >= 3;
}

}  // namespace structure
