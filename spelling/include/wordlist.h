#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace spelling {

/// The words of a word list, one a line in the file's order: a CR before the line end is no part
/// of a word, and blank lines hold none.
std::vector<std::string> wordsOfList(std::string_view bytes);

/// The list's bytes: each word and a LF.
std::string listOfWords(const std::vector<std::string>& words);

}  // namespace spelling
