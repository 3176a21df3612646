/*
 * Turns a word list's bytes into words and back; reading drops blank lines and CRs, so writing
 * gives a normalised list.
 */
#include "wordlist.h"

namespace spelling {

std::vector<std::string> wordsOfList(std::string_view bytes) {
  std::vector<std::string> words;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    // Without a final LF `end` is npos, and substr takes the rest.
    std::string_view line = bytes.substr(0, end);
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty()) words.emplace_back(line);
    if (end == std::string_view::npos) break;
    bytes.remove_prefix(end + 1);
  }
  return words;
}

std::string listOfWords(const std::vector<std::string>& words) {
  std::string bytes;
  for (const std::string& word : words) bytes += word + '\n';
  return bytes;
}

}  // namespace spelling
