/*
 * Checks words and offers corrections through Hunspell, in UTF-8 for the caller and in each
 * dictionary's own encoding inside. The constructor loads what it finds in the folder; a null
 * pointer marks a language without its files. Both knows and suggest pick a dictionary, convert
 * the word and ask Hunspell, and suggest converts the answers back. A failed conversion means an
 * unknown word or a dropped suggestion, not an error.
 */
#include "dictionaries.h"

#include <hunspell.hxx>
#include <iconv.h>

#include <filesystem>
#include <optional>

namespace spelling {

namespace {

bool isUtf8Name(std::string_view name) { return name == "UTF-8" || name == "utf-8" || name == "UTF8"; }

// The bytes in another encoding, by iconv; nothing when a character has no form there.
std::optional<std::string> converted(std::string_view bytes, const std::string& from, const std::string& to) {
  // iconv_open takes the target first, and reports a pair of encodings it cannot convert as -1,
  // not as null.
  iconv_t cd = iconv_open(to.c_str(), from.c_str());
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  // iconv lowers `outLeft` as it writes, and the unused tail is cut off below: 5 bytes in give a
  // buffer of 24, and 10 bytes written leave 14 to drop.
  std::string out(bytes.size() * 4 + 4, '\0');
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  char* put = out.data();
  std::size_t outLeft = out.size();
  const std::size_t done = iconv(cd, &in, &inLeft, &put, &outLeft);
  iconv_close(cd);
  if (done == static_cast<std::size_t>(-1)) return std::nullopt;
  out.resize(out.size() - outLeft);
  return out;
}

}  // namespace

/// One Hunspell dictionary and the encoding its files are written in.
struct Dictionaries::Dictionary {
  // Must stay above `encoding`, which is initialised by asking it: members are built in the order
  // they are declared.
  Hunspell hunspell;
  std::string encoding;

  Dictionary(const std::string& aff, const std::string& dic)
      : hunspell(aff.c_str(), dic.c_str()), encoding(hunspell.get_dict_encoding()) {}

  std::optional<std::string> toDictionary(std::string_view word) const {
    if (isUtf8Name(encoding)) return std::string(word);
    return converted(word, "UTF-8", encoding);
  }
  // An empty string stands for a failed conversion; suggest leaves such words out.
  std::string fromDictionary(const std::string& word) const {
    if (isUtf8Name(encoding)) return word;
    return converted(word, encoding, "UTF-8").value_or(std::string());
  }
};

Dictionaries::Dictionaries(const std::string& folder) {
  const auto load = [&](const char* name) -> std::unique_ptr<Dictionary> {
    const std::string base = folder + '/' + name;
    std::error_code error;
    if (!std::filesystem::is_regular_file(base + ".aff", error) ||
        !std::filesystem::is_regular_file(base + ".dic", error))
      return nullptr;
    return std::make_unique<Dictionary>(base + ".aff", base + ".dic");
  };
  russian_ = load("ru_RU");
  english_ = load("en_US");
}

// Defined here, where Dictionary is complete, because unique_ptr has to delete it.
Dictionaries::~Dictionaries() = default;

Dictionaries::Dictionary* Dictionaries::of(Language language) {
  return language == Language::Russian ? russian_.get() : english_.get();
}

bool Dictionaries::has(Language language) const {
  return (language == Language::Russian ? russian_ : english_) != nullptr;
}

bool Dictionaries::knows(Language language, std::string_view word) {
  Dictionary* dictionary = of(language);
  if (!dictionary) return false;
  const std::optional<std::string> inDictionary = dictionary->toDictionary(word);
  return inDictionary && dictionary->hunspell.spell(*inDictionary);
}

std::vector<std::string> Dictionaries::suggest(Language language, std::string_view word) {
  std::vector<std::string> suggestions;
  Dictionary* dictionary = of(language);
  if (!dictionary) return suggestions;
  const std::optional<std::string> inDictionary = dictionary->toDictionary(word);
  if (!inDictionary) return suggestions;
  for (const std::string& suggestion : dictionary->hunspell.suggest(*inDictionary))
    if (std::string utf8 = dictionary->fromDictionary(suggestion); !utf8.empty())
      suggestions.push_back(std::move(utf8));
  return suggestions;
}

}  // namespace spelling
