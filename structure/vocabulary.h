#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "sourcelines.h"

namespace structure {

/// The words of a text, in lower case, to tell a word broken at a line end from a hyphenated one.
class Vocabulary {
public:
  Vocabulary() = default;
  explicit Vocabulary(const std::vector<SourceLine>& lines);
  bool has(const std::u16string& word) const { return words_.contains(word); }

private:
  std::unordered_set<std::u16string> words_;
};

}  // namespace structure
