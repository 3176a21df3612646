#pragma once

#include "dictionaries.h"
#include "fileio.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace spelling {

/// What checking one word found.
enum class Verdict {
  Known,       // in its dictionary, the user's list, or skipped for the session
  Unknown,     // a misspelling, as far as its dictionary knows
  NotChecked,  // mixed letters, digits, or no dictionary for its letters
};

/// Checks words against the dictionary of their letters, the user's own word list (a file of
/// one UTF-8 word a line) and the words skipped for the session; remembers each verdict.
class SpellChecker {
public:
  /// The most suggestions offered for a word.
  static constexpr std::size_t kMostSuggestions = 5;

  /// Checks with `dictionaries` (shared with other checkers) and the word list at
  /// `personalList`, read now; a missing list is an empty one.
  SpellChecker(std::shared_ptr<Dictionaries> dictionaries, std::string personalList);

  Verdict check(std::string_view word);
  /// Up to kMostSuggestions words for a misspelt one, best first; none for any other word.
  std::vector<std::string> suggestions(std::string_view word);

  /// Adds the word to the user's list and writes the list whole; the word is known from now on
  /// even when the list cannot be written.
  files::FileStatus addToPersonalList(std::string_view word);
  /// Takes the word for known until this checker goes.
  void skip(std::string_view word);

  const std::string& personalListPath() const { return personalList_; }

private:
  Verdict lookUp(std::string_view word);

  std::shared_ptr<Dictionaries> dictionaries_;
  std::string personalList_;
  std::vector<std::string> personalWords_;  // in the file's order
  std::unordered_set<std::string> personal_;
  std::unordered_set<std::string> skipped_;
  std::unordered_map<std::string, Verdict> verdicts_;
};

}  // namespace spelling
