#pragma once

#include <string>
#include <string_view>

/// The converter's texts in the user's language: English, or Russian under a Russian locale.
namespace cli {

/// The languages the converter speaks.
enum class Language { English, Russian };

/// Every text the converter prints, but file names, numbers and the system's reasons.
enum class Message {
  Usage,
  Help,
  NoCommand,
  UnknownCommand,  // followed by the command
  UnknownOption,   // followed by the option
  ExpectedTwoFiles,
  ExpectedFiles,
  FolderNeeded,
  JobsNeeded,
  JobsWanted,
  KindsExclude,
  FormatsExclude,
  ValueNeeded,  // after the option
  EncodingNeeded,
  UnknownEncoding,  // followed by the name
  BackgroundNeeded,
  BadColour,
  BookFormatNeeded,
  UnknownGenre,       // followed by the genre
  GenreExample,       // in brackets after the genre
  LanguageTagNeeded,  // followed by the tag given
  CannotRead,         // followed by the file
  CannotWrite,        // followed by the file
  CannotWriteInto,    // followed by the folder
  CannotConvert,      // followed by the file
  AlreadyPageOf,      // followed by the file that owns the page
  AlreadyBookOf,      // followed by the file that owns the book
  Repaired,           // followed by the file
  Note,               // followed by the file
  NotText,
  Damaged,
  LargerThan,  // followed by the number of MiB
  MiBReadOrUnpacked,
  Unsafe,
  NotAPage,
  UnbalancedBraceOne,  // the three forms a count takes: 1, 2 to 4, 5 and more
  UnbalancedBraceFew,
  UnbalancedBraceMany,
  TooDeepGroupOne,
  TooDeepGroupFew,
  TooDeepGroupMany,
  InvalidHexEscapeOne,
  InvalidHexEscapeFew,
  InvalidHexEscapeMany,
  CutShort,
  MarkupMended,
  PicturesLeftOut,
  TablesAsText,
  NotesAtEnd,
};

/// The language of the messages under these locale variables, each null when unset, the first
/// set one deciding as in every program of the system: Russian when it names a Russian locale.
Language languageOf(const char* lcAll, const char* lcMessages, const char* lang);

/// The language of this run's messages, read from the environment on first use.
Language messageLanguage();

/// A message in a language.
std::string_view text(Message message, Language language);

/// A message in this run's language.
inline std::string_view text(Message message) { return text(message, messageLanguage()); }

/// Of a message's three forms (one, few, many), the one a count takes in a language.
Message countForm(long count, Message one, Language language);

/// The count and its form in this run's language: "2 unbalanced braces".
std::string counted(long count, Message one);

}  // namespace cli
