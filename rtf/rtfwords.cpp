/*
 * Turns the name of a control word into the action the reader takes for it. One hash table, filled
 * at compile time and constant from then on, holds both the words that act on document text and
 * the groups whose content is dropped, so a single look-up in RtfReader::controlWord settles which
 * of the two a name is. Several spellings may share one action, and where the action alone is not
 * enough, as with Word::Special, the name is looked at again to pick the character. Matching is
 * exact and case-sensitive, and an unknown name gives an empty result, not an error.
 */
#include "rtfwords.h"

#include <array>

namespace rtf {
namespace {

// Names looked up in a table built at compile time, open-addressed: every control word of a
// text is looked up, and a probe or two costs less than a search through the names.
template <typename Value, std::size_t Slots>
class NameTable {
public:
  // An empty name marks a free slot, so no real entry may have one. The names are views: the
  // characters behind them must outlive the table, as string literals do.
  struct Entry {
    std::string_view name;
    Value value{};
  };

  template <std::size_t N>
  constexpr explicit NameTable(const std::array<Entry, N>& entries) {
    // Both probe loops end only at a free slot or a match; in a full table the search for an
    // unknown name would go round forever.
    static_assert(N < Slots, "a free slot ends every probe");
    for (const Entry& e : entries) {
      // On a collision the entry moves to the next free slot, from the last one back to slot 0. A
      // name listed twice takes two slots, and find() returns the one listed first.
      std::size_t i = slot(e.name);
      while (!slots_[i].name.empty()) i = (i + 1) % Slots;
      slots_[i] = e;
    }
  }

  // Follows the same probe path as the constructor, so the first free slot proves the name absent.
  // The pointer leads into the table itself and is null for an unknown name.
  const Value* find(std::string_view name) const {
    for (std::size_t i = slot(name); !slots_[i].name.empty(); i = (i + 1) % Slots) {
      if (slots_[i].name == name) return &slots_[i].value;
    }
    return nullptr;
  }

private:
  static constexpr std::size_t slot(std::string_view name) {
    // Starting from the length, "b" gives 1 * 31 + 98 = 129, which is slot 129 of 256. Overflow in
    // longer names wraps harmlessly, as the type is unsigned.
    std::size_t h = name.size();
    // The cast gives a byte the same value whether char is signed or not.
    for (const char c : name) h = h * 31 + static_cast<unsigned char>(c);
    return h % Slots;
  }

  std::array<Entry, Slots> slots_{};
};

// The words of the document text, and the groups whose content is never document text.
using Words = NameTable<Word, 256>;
// clang-format off
constexpr Words kWords(std::array<Words::Entry, 100>{{
    {"par", Word::Par}, {"sect", Word::Par}, {"line", Word::Line},
    {"tab", Word::Tab}, {"cell", Word::Cell}, {"nestcell", Word::Cell},
    {"row", Word::Row}, {"nestrow", Word::Row}, {"page", Word::Page},
    {"plain", Word::Plain}, {"b", Word::Bold}, {"i", Word::Italic},
    {"ul", Word::Underline}, {"uld", Word::Underline}, {"uldb", Word::Underline},
    {"ulw", Word::Underline}, {"ulth", Word::Underline}, {"uldash", Word::Underline},
    {"ulwave", Word::Underline}, {"ulnone", Word::UnderlineNone},
    {"strike", Word::Strike}, {"striked", Word::Strike}, {"v", Word::Hidden},
    {"fs", Word::FontSize}, {"cf", Word::Color}, {"f", Word::Font},
    {"u", Word::Unicode}, {"uc", Word::UnicodeSkip}, {"ansi", Word::Ansi},
    {"ansicpg", Word::AnsiCodePage}, {"mac", Word::Mac}, {"pc", Word::Pc},
    {"pca", Word::Pca}, {"deff", Word::DefaultFont}, {"fonttbl", Word::FontTable},
    {"colortbl", Word::ColorTable}, {"emdash", Word::Special},
    {"endash", Word::Special}, {"lquote", Word::Special}, {"rquote", Word::Special},
    {"ldblquote", Word::Special}, {"rdblquote", Word::Special},
    {"bullet", Word::Special}, {"emspace", Word::Special}, {"enspace", Word::Special},
    {"qmspace", Word::Special}, {"intbl", Word::InTable}, {"pard", Word::ParagraphDefaults},
    {"annotation", Word::SkippedDestination}, {"atnauthor", Word::SkippedDestination},
    {"atnid", Word::SkippedDestination}, {"author", Word::SkippedDestination},
    {"bkmkend", Word::SkippedDestination}, {"bkmkstart", Word::SkippedDestination},
    {"buptim", Word::SkippedDestination}, {"colorschememapping", Word::SkippedDestination},
    {"comment", Word::SkippedDestination}, {"company", Word::SkippedDestination},
    {"creatim", Word::SkippedDestination}, {"datastore", Word::SkippedDestination},
    {"do", Word::SkippedDestination}, {"doccomm", Word::SkippedDestination},
    {"docvar", Word::SkippedDestination}, {"falt", Word::SkippedDestination},
    {"filetbl", Word::SkippedDestination}, {"fldinst", Word::SkippedDestination},
    {"fontemb", Word::SkippedDestination}, {"fontfile", Word::SkippedDestination},
    {"footer", Word::SkippedDestination}, {"footerf", Word::SkippedDestination},
    {"footerl", Word::SkippedDestination}, {"footerr", Word::SkippedDestination},
    {"footnote", Word::SkippedDestination}, {"ftncn", Word::SkippedDestination},
    {"ftnsep", Word::SkippedDestination}, {"ftnsepc", Word::SkippedDestination},
    {"generator", Word::SkippedDestination}, {"header", Word::SkippedDestination},
    {"headerf", Word::SkippedDestination}, {"headerl", Word::SkippedDestination},
    {"headerr", Word::SkippedDestination}, {"info", Word::SkippedDestination},
    {"keywords", Word::SkippedDestination}, {"latentstyles", Word::SkippedDestination},
    {"listoverridetable", Word::SkippedDestination}, {"listtable", Word::SkippedDestination},
    {"nonshppict", Word::SkippedDestination}, {"object", Word::SkippedDestination},
    {"objdata", Word::SkippedDestination}, {"operator", Word::SkippedDestination},
    {"panose", Word::SkippedDestination}, {"pict", Word::SkippedDestination},
    {"pn", Word::SkippedDestination}, {"printim", Word::SkippedDestination},
    {"private", Word::SkippedDestination}, {"revtbl", Word::SkippedDestination},
    {"revtim", Word::SkippedDestination}, {"rsidtbl", Word::SkippedDestination},
    {"stylesheet", Word::SkippedDestination}, {"xmlnstbl", Word::SkippedDestination},
}});
// clang-format on

}  // namespace

// The reader calls this before it looks at the current destination, so groups such as "falt" and
// "panose" are skipped inside the font table too and add nothing to a font's name.
std::optional<Word> wordOf(std::string_view name) {
  const Word* found = kWords.find(name);
  if (found == nullptr) return std::nullopt;
  return *found;
}

// An empty optional equals no value, so an unknown name gives false.
bool isSkippedDestination(std::string_view name) { return wordOf(name) == Word::SkippedDestination; }

// An empty result stands for two cases, an unknown name and a skipped group; wordOf() tells them
// apart.
std::optional<Word> textWordOf(std::string_view name) {
  const std::optional<Word> found = wordOf(name);
  if (found == Word::SkippedDestination) return std::nullopt;
  return found;
}

// Meant for names that kWords maps to Word::Special. A name added there also needs a line here, or
// it comes out as a plain space.
char16_t specialCharacter(std::string_view name) {
  if (name == "emdash") return u'\u2014';
  if (name == "endash") return u'\u2013';
  if (name == "lquote") return u'\u2018';
  if (name == "rquote") return u'\u2019';
  if (name == "ldblquote") return u'\u201C';
  if (name == "rdblquote") return u'\u201D';
  if (name == "bullet") return u'\u2022';
  return u' ';  // the typographic spaces, which the code page lacks
}

// Words that only stand in the document text: met inside the font table, they
// show that the table was left unclosed.
bool endsFontTable(std::string_view name) {
  // RtfReader::fontTableWord then stores the pending font name, goes back to text and handles the
  // same word there, so a "par" still breaks the paragraph. "viewkind" and "sectd" are not in
  // kWords: they end the table and have no text action of their own.
  return name == "pard" || name == "par" || name == "plain" || name == "viewkind" || name == "sectd";
}

}  // namespace rtf
