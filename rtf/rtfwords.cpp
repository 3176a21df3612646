/*
 * Sorts control words for the reader through fixed tables. The reader first asks whether a word
 * opens a group to skip, and only then, by destination, looks up what it does in the text or
 * whether it ends the font table. Several words can share one action, so the reader's switch stays
 * smaller than the vocabulary. Names are matched exactly, case included.
 */
#include "rtfwords.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace rtf {
namespace {

// Groups whose content is never document text.
// clang-format off
constexpr std::array<std::string_view, 52> kSkippedDestinations = {
    "annotation", "atnauthor", "atnid", "author", "bkmkend", "bkmkstart", "buptim",
    "colorschememapping", "comment", "company", "creatim", "datastore", "do",
    "doccomm", "docvar", "falt", "filetbl", "fldinst", "fontemb", "fontfile",
    "footer", "footerf", "footerl", "footerr", "footnote", "ftncn", "ftnsep",
    "ftnsepc", "generator", "header", "headerf", "headerl", "headerr", "info",
    "keywords", "latentstyles", "listoverridetable", "listtable", "nonshppict",
    "object", "objdata", "operator", "panose", "pict", "pn", "printim",
    "private", "revtbl", "revtim", "rsidtbl", "stylesheet", "xmlnstbl",
};
// clang-format on

const std::unordered_map<std::string_view, Word>& words() {
  // clang-format off
  static const std::unordered_map<std::string_view, Word> table = {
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
  };
  // clang-format on
  return table;
}

}  // namespace

// A name listed here never gets as far as textWordOf(), because the reader tests this first.
bool isSkippedDestination(std::string_view name) {
  return std::find(kSkippedDestinations.begin(), kSkippedDestinations.end(), name) !=
         kSkippedDestinations.end();
}

// The map is built at the first call and kept. Its keys are views of string literals, which live
// as long as the program. An empty result still matters to the reader: the word may use up one
// fallback character.
std::optional<Word> textWordOf(std::string_view name) {
  const auto found = words().find(name);
  if (found == words().end()) return std::nullopt;
  return found->second;
}

// A name mapped to Word::Special but not tested here comes out as a space, so a new one needs a
// line in both places.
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
  return name == "pard" || name == "par" || name == "plain" || name == "viewkind" || name == "sectd";
}

}  // namespace rtf
