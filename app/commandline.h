#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

/// What the program was asked to do by its arguments.
struct CommandLine {
  enum class Action { Run, Help, Version, UsageError };
  Action action = Action::Run;
  /// The file to open, as a full path; none: the default document.
  std::optional<std::string> file;
  /// Further files, as given: only one document is opened at a time.
  std::vector<std::string> ignored;
  /// What was wrong with the arguments, for a usage error.
  std::string error;
};

/// Reads the arguments after the program name. Relative file names are taken from
/// currentFolder; "--" ends the options, so a file may start with "-".
CommandLine parseCommandLine(const std::vector<std::string>& args, std::string_view currentFolder);

/// The arguments after the program name, as the system gave them.
std::vector<std::string> argumentsOf(int argc, char** argv);
/// The folder the program was started in; empty when it cannot be told.
std::string currentFolder();

/// Short usage and the description printed by --help.
std::string helpText();
/// The line printed by --version.
std::string versionText();
/// The stderr text for a usage error.
std::string usageErrorText(const CommandLine& line);
/// The stderr line naming the files that are not opened.
std::string ignoredFilesText(const std::vector<std::string>& ignored);

/// Prints what help, version or a usage error asks for and returns the exit code.
int printAnswer(const CommandLine& line);

}  // namespace app
