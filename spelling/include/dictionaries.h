#pragma once

#include "wordlanguage.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class Hunspell;

namespace spelling {

/// The Russian (ru_RU) and English (en_US) Hunspell dictionaries, spoken to in UTF-8 whatever
/// encoding each dictionary is written in.
class Dictionaries {
public:
  /// The folder Debian installs Hunspell's dictionaries in.
  static constexpr std::string_view kSystemFolder = "/usr/share/hunspell";

  /// Loads both dictionaries from `folder`; a language whose files are missing or unreadable
  /// knows no word and suggests none.
  explicit Dictionaries(const std::string& folder = std::string(kSystemFolder));
  ~Dictionaries();
  Dictionaries(const Dictionaries&) = delete;
  Dictionaries& operator=(const Dictionaries&) = delete;

  /// Whether the language's dictionary was loaded.
  bool has(Language language) const;
  /// Whether the dictionary knows the UTF-8 word.
  bool knows(Language language, std::string_view word);
  /// The dictionary's suggestions for the UTF-8 word, best first, in UTF-8.
  std::vector<std::string> suggest(Language language, std::string_view word);

private:
  struct Dictionary;
  Dictionary* of(Language language);

  std::unique_ptr<Dictionary> russian_;
  std::unique_ptr<Dictionary> english_;
};

}  // namespace spelling
