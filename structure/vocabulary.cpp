/*
 * Gathers each line's lowered runs of letters, against which the joining of lines checks a broken
 * word.
 */
#include "vocabulary.h"

#include "letters.h"

namespace structure {

using namespace letters;

Vocabulary::Vocabulary(const std::vector<SourceLine>& lines) {
  for (const SourceLine& line : lines) {
    std::u16string word;
    for (char16_t ch : line.text) {
      if (isLetter(ch)) {
        word += toLower(ch);
      } else if (!word.empty()) {
        // A hyphen parts words: «из-за» gives «из» and «за», not «изза».
        words_.insert(word);
        word.clear();
      }
    }
    // No character follows a line's last word to store it.
    if (!word.empty()) words_.insert(word);
  }
}

}  // namespace structure
