#include "bookmetadata.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "headings.h"
#include "utf8.h"

namespace book {
namespace {

std::string trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

// A title or an author on one line: each run of white space one space, none at the ends, as a
// reader app shows it and as a book read back gives it.
std::string oneLine(std::string_view text) {
  std::string out;
  bool space = false;
  for (const char c : trimmed(text)) {
    const bool blank = c == ' ' || c == '\t' || c == '\r' || c == '\n';
    if (blank && space) continue;
    out += blank ? ' ' : c;
    space = blank;
  }
  return out;
}

// The text as a book can carry it: well-formed UTF-8 of characters XML allows. The details
// come from a command line or a dialog and may hold anything, a control character or bytes
// of another encoding, which would make the whole book unreadable.
std::string xmlText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    char32_t ch = 0;
    const std::size_t length = codec::utf8Sequence(text, i, ch);
    if (length > 0 && isXmlCharacter(ch)) out.append(text.substr(i, length));
    i += length > 0 ? length : 1;
  }
  return out;
}

BookDetails xmlDetails(const BookDetails& given) {
  return BookDetails{xmlText(given.title), xmlText(given.author), xmlText(given.language),
                     xmlText(given.genre)};
}

std::string_view fileStem(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  // A dot at the very start is kept, so ".notes" stays whole instead of becoming an empty title;
  // "a/b.tar.gz" gives "b.tar".
  if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
  return name;
}

// A 128-bit fingerprint in two lanes, eight bytes a step, each step a multiply and a rotation
// (the mixing of FNV and MurmurHash); good enough to tell documents apart, and not a secret.
class Fingerprint {
public:
  void add(std::string_view bytes) {
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
      std::uint64_t word;
      std::memcpy(&word, bytes.data() + i, 8);
      mix(word);
    }
    // The tail is mixed in even when no bytes are left, with their count in the top byte. So each
    // call leaves a mark of its own: adding "ab" and then "c" differs from adding "a" and then
    // "bc".
    std::uint64_t tail = 0;
    if (i < bytes.size()) std::memcpy(&tail, bytes.data() + i, bytes.size() - i);
    mix(tail ^ (static_cast<std::uint64_t>(bytes.size() - i) << 56));
  }

  // An RFC 9562 UUID of version 8, the version for identifiers made by one's own rule.
  std::string uuid() const {
    // The masks overwrite the version digit, which opens the third group, with 8, and the top two
    // bits of the fourth group with binary 10, the RFC variant. The state itself is not changed.
    const std::uint64_t high = (finish(high_) & ~0xF000ULL) | 0x8000ULL;
    const std::uint64_t low = (finish(low_) & ~(0x3ULL << 62)) | (0x2ULL << 62);
    char text[48];
    std::snprintf(text, sizeof text, "%08llx-%04llx-%04llx-%04llx-%012llx",
                  static_cast<unsigned long long>(high >> 32),
                  static_cast<unsigned long long>((high >> 16) & 0xFFFF),
                  static_cast<unsigned long long>(high & 0xFFFF), static_cast<unsigned long long>(low >> 48),
                  static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFULL));
    return text;
  }

private:
  static std::uint64_t rotate(std::uint64_t value, int bits) {
    // Needs bits from 1 to 63, since a shift by 64 is undefined.
    return (value << bits) | (value >> (64 - bits));
  }
  static std::uint64_t finish(std::uint64_t value) {
    value ^= value >> 33;
    value *= 0xFF51AFD7ED558CCDULL;
    value ^= value >> 33;
    value *= 0xC4CEB9FE1A85EC53ULL;
    return value ^ (value >> 33);
  }
  void mix(std::uint64_t word) {
    // low_ must be updated first, because high_ takes in its new value. Changing a constant or the
    // order here changes the identifier of existing books.
    low_ = rotate((low_ ^ word) * 0x87C37B91114253D5ULL, 31);
    high_ = rotate((high_ ^ word) * 0x4CF5AD432745937FULL, 33) + low_;
  }

  std::uint64_t low_ = 0xCBF29CE484222325ULL;
  std::uint64_t high_ = 0x6C62272E07BB0142ULL;
};

std::string identifierOf(std::string_view title, std::string_view author,
                         const std::vector<Chapter>& chapters) {
  Fingerprint print;
  print.add(title);
  print.add(author);
  const auto addParagraph = [&print](const BookParagraph& paragraph) {
    for (const Line& line : paragraph.lines) {
      for (const Piece& piece : line) print.add(piece.text);
      // Marks the end of a line, so moving a line break changes the identifier even when the
      // letters stay the same.
      print.add("\n");
    }
  };
  for (const Chapter& chapter : chapters) {
    if (chapter.heading) addParagraph(*chapter.heading);
    for (const BookParagraph& paragraph : chapter.paragraphs) addParagraph(paragraph);
  }
  return print.uuid();
}

// Days since 1970-01-01 as a civil date (Howard Hinnant's algorithm), free of the time zone.
BookDate civilDate(std::int64_t days) {
  // Counts from 1 March of year 0, so that a leap day is the last day of its year. Day 0 becomes
  // 719468: era 4, day 135080 of it, year 369, day 306, mp 10, hence 1 January 1970.
  days += 719468;
  // Division rounds towards zero, so negative days are shifted first to keep dayOfEra within 0 to
  // 146096.
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
  const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const unsigned mp = (5 * dayOfYear + 2) / 153;
  const unsigned day = dayOfYear - (153 * mp + 2) / 5 + 1;
  const unsigned month = mp < 10 ? mp + 3 : mp - 9;
  const std::int64_t year = static_cast<std::int64_t>(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0);
  return BookDate{static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)};
}

BookDate dateOfSeconds(std::int64_t seconds) {
  // Rounds down before 1970 too: second -1 gives day -1, 31 December 1969, not day 0.
  const std::int64_t days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
  return civilDate(days);
}

}  // namespace

std::string defaultTitle(const std::vector<Chapter>& chapters, std::string_view documentPath) {
  if (!chapters.empty() && chapters.front().heading) {
    const BookParagraph& heading = *chapters.front().heading;
    std::string firstLine;
    for (const Piece& piece : heading.lines.front()) firstLine += piece.text;
    // «Глава первая» names a chapter, not the book.
    std::string title = oneLineText(heading);
    if (!title.empty() && !structure::isChapterHeading(std::string_view(firstLine))) return title;
  }
  return std::string(fileStem(documentPath));
}

AuthorName splitAuthor(std::string_view author) {
  const std::string name = trimmed(author);
  const std::size_t space = name.rfind(' ');
  if (space == std::string::npos) return AuthorName{{}, {}, name};
  // Splits at the last space: "A B C" gives "A B" and "C". A single word goes whole into the third
  // field.
  return AuthorName{trimmed(std::string_view(name).substr(0, space)), name.substr(space + 1), {}};
}

BookMetadata resolveMetadata(const BookDetails& told, const std::vector<Chapter>& chapters,
                             std::string_view documentPath, BookDate date) {
  const BookDetails given = xmlDetails(told);
  BookMetadata metadata;
  metadata.title = oneLine(given.title);
  if (metadata.title.empty()) metadata.title = xmlText(defaultTitle(chapters, documentPath));
  metadata.author = oneLine(given.author);
  const bool authorGiven = !metadata.author.empty();
  if (!authorGiven) metadata.author = kUnknownAuthor;
  metadata.authorName = authorGiven ? splitAuthor(metadata.author) : AuthorName{{}, {}, metadata.author};
  metadata.language = trimmed(given.language);
  if (metadata.language.empty()) metadata.language = kDefaultLanguage;
  metadata.genre = trimmed(given.genre);
  if (metadata.genre.empty()) metadata.genre = kDefaultGenre;
  metadata.identifier = identifierOf(metadata.title, metadata.author, chapters);
  metadata.date = date;
  return metadata;
}

std::optional<BookDate> dateOfEpoch(std::string_view seconds) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(seconds.data(), seconds.data() + seconds.size(), value);
  // The whole text must be a number: "12x", a leading space or a value beyond 64 bits is refused.
  if (error != std::errc{} || end != seconds.data() + seconds.size() || seconds.empty()) return std::nullopt;
  return dateOfSeconds(value);
}

BookDate bookDate() {
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) {
    // An unusable value is passed over in favour of the clock.
    if (const auto date = dateOfEpoch(epoch)) return *date;
  }
  return dateOfSeconds(static_cast<std::int64_t>(std::time(nullptr)));
}

std::string isoDate(const BookDate& date) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

}  // namespace book
