#include "bookmetadata.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace book {
namespace {

std::string trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

std::string_view fileStem(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
  return name;
}

// FNV-1a over every byte fed, kept as two lanes of different seeds for 128 bits.
class Fingerprint {
public:
  void add(std::string_view bytes) {
    for (char c : bytes) {
      const auto b = static_cast<unsigned char>(c);
      low_ = (low_ ^ b) * kPrime;
      high_ = (high_ ^ b) * kPrime;
    }
  }
  void separate() { add(std::string_view("\0", 1)); }

  // An RFC 9562 UUID of version 8, the version for identifiers made by one's own rule.
  std::string uuid() const {
    std::uint64_t high = (high_ & ~0xF000ULL) | 0x8000ULL;
    std::uint64_t low = (low_ & ~(0x3ULL << 62)) | (0x2ULL << 62);
    char text[37];
    std::snprintf(text, sizeof text, "%08llx-%04llx-%04llx-%04llx-%012llx",
                  static_cast<unsigned long long>(high >> 32),
                  static_cast<unsigned long long>((high >> 16) & 0xFFFF),
                  static_cast<unsigned long long>(high & 0xFFFF), static_cast<unsigned long long>(low >> 48),
                  static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFULL));
    return text;
  }

private:
  static constexpr std::uint64_t kPrime = 0x100000001B3ULL;
  std::uint64_t low_ = 0xCBF29CE484222325ULL;
  std::uint64_t high_ = 0x6C62272E07BB0142ULL;
};

std::string identifierOf(std::string_view title, std::string_view author,
                         const std::vector<Chapter>& chapters) {
  Fingerprint print;
  print.add(title);
  print.separate();
  print.add(author);
  print.separate();
  const auto addParagraph = [&print](const BookParagraph& paragraph) {
    for (const Line& line : paragraph.lines) {
      for (const Piece& piece : line) print.add(piece.text);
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
  days += 719468;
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
  const std::int64_t days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
  return civilDate(days);
}

}  // namespace

std::string defaultTitle(const std::vector<Chapter>& chapters, std::string_view documentPath) {
  if (!chapters.empty() && chapters.front().heading) return oneLineText(*chapters.front().heading);
  return std::string(fileStem(documentPath));
}

AuthorName splitAuthor(std::string_view author) {
  const std::string name = trimmed(author);
  const std::size_t space = name.rfind(' ');
  if (space == std::string::npos) return AuthorName{{}, {}, name};
  return AuthorName{trimmed(std::string_view(name).substr(0, space)), name.substr(space + 1), {}};
}

BookMetadata resolveMetadata(const BookDetails& given, const std::vector<Chapter>& chapters,
                             std::string_view documentPath, BookDate date) {
  BookMetadata metadata;
  metadata.title = trimmed(given.title);
  if (metadata.title.empty()) metadata.title = defaultTitle(chapters, documentPath);
  metadata.author = trimmed(given.author);
  if (metadata.author.empty()) metadata.author = kUnknownAuthor;
  metadata.authorName =
      trimmed(given.author).empty() ? AuthorName{{}, {}, metadata.author} : splitAuthor(metadata.author);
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
  if (error != std::errc{} || end != seconds.data() + seconds.size() || seconds.empty()) return std::nullopt;
  return dateOfSeconds(value);
}

BookDate bookDate() {
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) {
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
