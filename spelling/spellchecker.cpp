/*
 * Gives each word a verdict and remembers it, so the dictionary is asked once for a recurring
 * word. A call to check goes to the map first and to lookUp only on a miss. The user's list and
 * the skipped words feed lookUp, so whatever changes them must also erase the word's remembered
 * verdict.
 */
#include "spellchecker.h"

#include "wordlist.h"

#include <filesystem>

namespace spelling {

SpellChecker::SpellChecker(std::shared_ptr<Dictionaries> dictionaries, std::string personalList)
    : dictionaries_(std::move(dictionaries)), personalList_(std::move(personalList)) {
  const files::FileContents list = files::readWholeFile(personalList_);
  if (!list.status) return;
  for (std::string& word : wordsOfList(list.bytes))
    if (personal_.insert(word).second) personalWords_.push_back(std::move(word));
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
  // The letters are judged before the lists, so a word with a digit is NotChecked even if the
  // user's list holds it.
  if (!language || !dictionaries_ || !dictionaries_->has(*language)) return Verdict::NotChecked;
  const std::string key(word);
  if (personal_.contains(key) || skipped_.contains(key)) return Verdict::Known;
  return dictionaries_->knows(*language, word) ? Verdict::Known : Verdict::Unknown;
}

std::vector<std::string> SpellChecker::suggestions(std::string_view word) {
  // Unknown comes only from a word with a language and a loaded dictionary, which the dereferences
  // below rely on.
  if (check(word) != Verdict::Unknown) return {};
  std::vector<std::string> words = dictionaries_->suggest(*languageOf(word), word);
  if (words.size() > kMostSuggestions) words.resize(kMostSuggestions);
  return words;
}

files::FileStatus SpellChecker::addToPersonalList(std::string_view word) {
  const std::string added(word);
  if (personal_.insert(added).second) personalWords_.push_back(added);
  verdicts_.erase(added);
  const std::string bytes = listOfWords(personalWords_);
  std::error_code error;
  // The error is dropped here; the caller learns of a failure from the status of the write.
  std::filesystem::create_directories(std::filesystem::path(personalList_).parent_path(), error);
  return files::writeFileAtomically(personalList_, bytes);
}

void SpellChecker::skip(std::string_view word) {
  const std::string skipped(word);
  skipped_.insert(skipped);
  verdicts_.erase(skipped);
}

}  // namespace spelling
