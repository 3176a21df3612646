/*
 * Finds where a needle occurs in a text, optionally ignoring case or accepting whole words only.
 * Folding keeps the length, so an index found in the folded copy is also an index in the original,
 * where word boundaries are judged. findMatches folds the text itself, while findMatchesInFolded
 * takes a copy already folded, so that one folding can serve many searches.
 */
#include "textsearch.h"

#include <QString>

#include <string_view>

namespace {

bool isWordCharacter(QChar c) { return c.isLetterOrNumber() || c.isMark() || c == u'_'; }

// A surrogate half is judged with its pair: a letter beyond the BMP is a letter.
bool wordCharacterAt(QStringView text, qsizetype at) {
  const QChar c = text[at];
  if (c.isLowSurrogate() && at > 0 && text[at - 1].isHighSurrogate())
    return QChar::isLetterOrNumber(QChar::surrogateToUcs4(text[at - 1], c));
  if (c.isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate())
    return QChar::isLetterOrNumber(QChar::surrogateToUcs4(c, text[at + 1]));
  return isWordCharacter(c);
}

// The edges of the text count as boundaries. "cat" stands alone in "a cat." but not in "cat_1", as
// the underscore belongs to words.
bool standsAlone(QStringView text, qsizetype start, qsizetype length) {
  const qsizetype end = start + length;
  return (start == 0 || !wordCharacterAt(text, start - 1)) &&
         (end == text.size() || !wordCharacterAt(text, end));
}

std::u16string_view view(QStringView text) { return {text.utf16(), static_cast<std::size_t>(text.size())}; }

}  // namespace

QString foldedForSearch(QStringView text) {
  QString folded = text.toString();
  char16_t* out = reinterpret_cast<char16_t*>(folded.data());
  const qsizetype size = folded.size();
  for (qsizetype i = 0; i < size; ++i) {
    const char16_t c = out[i];
    // ASCII and the Cyrillic block first: nearly every character of the texts read here.
    if (c < 0x80) {
      if (c >= u'A' && c <= u'Z') out[i] = static_cast<char16_t>(c + 32);
      continue;
    }
    // The two rows of capitals lie at different distances from their small letters: U+0401 becomes
    // U+0451, but U+0410 becomes U+0430. From U+0430 on the letters are small already.
    if (c >= 0x400 && c < 0x460) {
      if (c < 0x410)
        out[i] = static_cast<char16_t>(c + 0x50);  // Ѐ..Џ, Ё among them
      else if (c < 0x430)
        out[i] = static_cast<char16_t>(c + 0x20);  // А..Я
      continue;
    }
    if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(out[i + 1])) {
      const char32_t folded32 = QChar::toCaseFolded(QChar::surrogateToUcs4(c, out[i + 1]));
      // Simple folding stays in its plane; anything else is left as it is, to keep the length.
      if (QChar::requiresSurrogates(folded32)) {
        out[i] = QChar::highSurrogate(folded32);
        out[i + 1] = QChar::lowSurrogate(folded32);
      }
      // The low half was dealt with together with its high half.
      ++i;
      continue;
    }
    const char32_t one = QChar::toCaseFolded(static_cast<char32_t>(c));
    if (!QChar::requiresSurrogates(one)) out[i] = static_cast<char16_t>(one);
  }
  return folded;
}

std::vector<int> findMatchesInFolded(QStringView folded, QStringView original, QStringView needle,
                                     SearchOptions options) {
  std::vector<int> starts;
  // An empty needle would match without moving the search on, and the loop below would not end.
  if (needle.isEmpty() || needle.size() > original.size()) return starts;
  const QString foldedNeedle = options.matchCase ? QString() : foldedForSearch(needle);
  const std::u16string_view haystack = view(options.matchCase ? original : folded);
  // The view points into foldedNeedle, which must therefore outlive the search.
  const std::u16string_view wanted = view(options.matchCase ? needle : QStringView(foldedNeedle));
  std::size_t at = haystack.find(wanted);
  while (at != std::u16string_view::npos) {
    if (!options.wholeWord || standsAlone(original, static_cast<qsizetype>(at), needle.size())) {
      starts.push_back(static_cast<int>(at));
      // An accepted match is passed over whole, so matches do not overlap: "aa" in "aaaa" gives 0
      // and 2. A rejected one moves on by a single unit, as a valid match may begin inside it.
      at = haystack.find(wanted, at + wanted.size());
    } else {
      at = haystack.find(wanted, at + 1);
    }
  }
  return starts;
}

std::vector<int> findMatches(QStringView text, QStringView needle, SearchOptions options) {
  const QString folded = options.matchCase ? QString() : foldedForSearch(text);
  return findMatchesInFolded(folded, text, needle, options);
}
