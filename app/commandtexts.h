#pragma once

#include <string>
#include <string_view>

/// What the window program prints on its command line, in English, or in Russian under a Russian
/// locale; its window speaks Russian whatever the locale.
namespace app {

/// The texts the program prints, but file names and the system's words.
enum class CommandText {
  Help,
  UnknownOption,   // followed by the option
  TryHelp,         // the line after a usage error
  OneFileAtATime,  // followed by the files left unopened
  NotTaken,        // followed by the file the running window refused
  Stopped,         // followed by why the program stops
};

/// Whether the system's locale, as Qt reads it from LC_ALL, LC_MESSAGES and LANG, is Russian.
bool russianLocale();

/// A text in the language of the system's locale.
std::string_view commandText(CommandText text);

/// A text in English, or in Russian when russian is true.
std::string_view commandText(CommandText text, bool russian);

}  // namespace app
