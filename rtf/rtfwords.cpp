#include "rtfwords.h"

#include <array>

namespace rtf {
namespace {

// Names looked up in a table built at compile time, open-addressed: every control word of a
// text is looked up, and a probe or two costs less than a search through the names.
template <typename Value, std::size_t Slots>
class NameTable {
public:
  struct Entry {
    std::string_view name;
    Value value{};
  };

  template <std::size_t N>
  constexpr explicit NameTable(const std::array<Entry, N>& entries) {
    static_assert(N < Slots, "a free slot ends every probe");
    for (const Entry& e : entries) {
      std::size_t i = slot(e.name);
      while (!slots_[i].name.empty()) i = (i + 1) % Slots;
      slots_[i] = e;
    }
  }

  const Value* find(std::string_view name) const {
    for (std::size_t i = slot(name); !slots_[i].name.empty(); i = (i + 1) % Slots) {
      if (slots_[i].name == name) return &slots_[i].value;
    }
    return nullptr;
  }

private:
  static constexpr std::size_t slot(std::string_view name) {
    std::size_t h = name.size();
    for (const char c : name) h = h * 31 + static_cast<unsigned char>(c);
    return h % Slots;
  }

  std::array<Entry, Slots> slots_{};
};

// Groups whose content is never document text.
using Destinations = NameTable<bool, 128>;
// clang-format off
constexpr Destinations kSkippedDestinations(std::array<Destinations::Entry, 52>{{
    {"annotation"}, {"atnauthor"}, {"atnid"}, {"author"}, {"bkmkend"}, {"bkmkstart"}, {"buptim"},
    {"colorschememapping"}, {"comment"}, {"company"}, {"creatim"}, {"datastore"}, {"do"},
    {"doccomm"}, {"docvar"}, {"falt"}, {"filetbl"}, {"fldinst"}, {"fontemb"}, {"fontfile"},
    {"footer"}, {"footerf"}, {"footerl"}, {"footerr"}, {"footnote"}, {"ftncn"}, {"ftnsep"},
    {"ftnsepc"}, {"generator"}, {"header"}, {"headerf"}, {"headerl"}, {"headerr"}, {"info"},
    {"keywords"}, {"latentstyles"}, {"listoverridetable"}, {"listtable"}, {"nonshppict"},
    {"object"}, {"objdata"}, {"operator"}, {"panose"}, {"pict"}, {"pn"}, {"printim"},
    {"private"}, {"revtbl"}, {"revtim"}, {"rsidtbl"}, {"stylesheet"}, {"xmlnstbl"},
}});

using Words = NameTable<Word, 128>;
constexpr Words kWords(std::array<Words::Entry, 48>{{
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
}});
// clang-format on

}  // namespace

bool isSkippedDestination(std::string_view name) { return kSkippedDestinations.find(name) != nullptr; }

std::optional<Word> textWordOf(std::string_view name) {
  const Word* found = kWords.find(name);
  if (found == nullptr) return std::nullopt;
  return *found;
}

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
