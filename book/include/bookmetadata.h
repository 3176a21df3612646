#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bookchapters.h"

namespace book {

/// What the user told about the book; an empty field takes its default.
struct BookDetails {
  std::string title;
  std::string author;
  std::string language;
  std::string genre;
};

/// A calendar day.
struct BookDate {
  int year = 1970;
  int month = 1;
  int day = 1;
  bool operator==(const BookDate&) const = default;
};

/// The author as FictionBook names one: first and last name, or a nickname alone.
struct AuthorName {
  std::string firstName;
  std::string lastName;
  std::string nickname;  // set when there is no first and last name
};

/// Everything a book says about itself besides its text.
struct BookMetadata {
  std::string title;
  std::string author;  // as given, or the unknown author
  AuthorName authorName;
  std::string language;
  std::string genre;
  std::string identifier;  // a UUID, from title, author and text
  BookDate date;
};

/// The author of a book nobody named.
inline constexpr std::string_view kUnknownAuthor = "Неизвестный автор";
inline constexpr std::string_view kDefaultLanguage = "ru";
inline constexpr std::string_view kDefaultGenre = "unrecognised";

/// The title a book gets when none is given: the first heading when the document starts with
/// one that is no chapter's («Глава первая», «I», «Пролог»), else the file name without its
/// folder and extension.
std::string defaultTitle(const std::vector<Chapter>& chapters, std::string_view documentPath);

/// "Имя Фамилия" as first name and last name, split at the last space; one word as a nickname.
AuthorName splitAuthor(std::string_view author);

/// The metadata of a book: the details given, each missing one by its default. Every text is
/// cleaned as the document's text is: bytes that are no UTF-8 and characters XML cannot carry
/// (isXmlCharacter) are dropped, so that any details give a valid book.
BookMetadata resolveMetadata(const BookDetails& given, const std::vector<Chapter>& chapters,
                             std::string_view documentPath, BookDate date);

/// The day of a SOURCE_DATE_EPOCH value (seconds since 1970, UTC); nullopt when it is no number.
std::optional<BookDate> dateOfEpoch(std::string_view seconds);

/// The day a book is dated: that of SOURCE_DATE_EPOCH when it is set, else today (UTC).
BookDate bookDate();

/// "YYYY-MM-DD".
std::string isoDate(const BookDate& date);

}  // namespace book
