#include "spellchecker.h"

#include <filesystem>

namespace spelling {

namespace {

// The list's words, one a line; blank lines and a CR before the line end are no part of them.
std::vector<std::string> wordsOfList(std::string_view bytes) {
  std::vector<std::string> words;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty()) words.emplace_back(line);
    if (end == std::string_view::npos) break;
    bytes.remove_prefix(end + 1);
  }
  return words;
}

}  // namespace

SpellChecker::SpellChecker(std::shared_ptr<Dictionaries> dictionaries, std::string personalList)
    : dictionaries_(std::move(dictionaries)), personalList_(std::move(personalList)) {
  const phonepage::FileContents list = phonepage::readWholeFile(personalList_);
  if (!list.status) return;
  personalWords_ = wordsOfList(list.bytes);
  personal_.insert(personalWords_.begin(), personalWords_.end());
}

Verdict SpellChecker::check(std::string_view word) {
  // Most words of a text recur: the map answers them without the dictionary.
  const std::string key(word);
  if (const auto known = verdicts_.find(key); known != verdicts_.end()) return known->second;
  const Verdict verdict = lookUp(word);
  verdicts_.emplace(key, verdict);
  return verdict;
}

Verdict SpellChecker::lookUp(std::string_view word) {
  const std::optional<Language> language = languageOf(word);
  if (!language || !dictionaries_ || !dictionaries_->has(*language)) return Verdict::NotChecked;
  const std::string key(word);
  if (personal_.contains(key) || skipped_.contains(key)) return Verdict::Known;
  return dictionaries_->knows(*language, word) ? Verdict::Known : Verdict::Unknown;
}

std::vector<std::string> SpellChecker::suggestions(std::string_view word) {
  if (check(word) != Verdict::Unknown) return {};
  std::vector<std::string> words = dictionaries_->suggest(*languageOf(word), word);
  if (words.size() > kMostSuggestions) words.resize(kMostSuggestions);
  return words;
}

phonepage::FileStatus SpellChecker::addToPersonalList(std::string_view word) {
  const std::string added(word);
  if (personal_.insert(added).second) personalWords_.push_back(added);
  verdicts_.erase(added);
  std::string bytes;
  for (const std::string& known : personalWords_) bytes += known + '\n';
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(personalList_).parent_path(), error);
  return phonepage::writeFileAtomically(personalList_, bytes);
}

void SpellChecker::skip(std::string_view word) {
  const std::string skipped(word);
  skipped_.insert(skipped);
  verdicts_.erase(skipped);
}

}  // namespace spelling
