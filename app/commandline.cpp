/*
 * Turns the program's arguments into a CommandLine and builds the texts that answer it.
 * argumentsOf and currentFolder gather what parseCommandLine needs; its result then goes to
 * printAnswer, which prints for help, version and usage errors. The functions share no state, and
 * parsing itself prints nothing, so the ignored files are only listed in the result for
 * ignoredFilesText to word.
 */
#include "commandline.h"

#include "settings.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace app {

namespace {

constexpr std::string_view kProgram = "lectorel";

// With the folder "/home/u", "./a/../b.txt" becomes "/home/u/b.txt". An absolute name, or any name
// when the folder is empty, comes back exactly as typed.
std::string fullPath(const std::string& name, std::string_view folder) {
  if (name.starts_with('/') || folder.empty()) return name;
  // Lexical only: the path stays the one the user typed, links and all, without "./".
  return (std::filesystem::path(folder) / name).lexically_normal().string();
}

}  // namespace

// Precedence does not follow the order typed: --help wins over everything before "--", then
// --version, then the first unknown option, and only then the files.
CommandLine parseCommandLine(const std::vector<std::string>& args, std::string_view currentFolder) {
  CommandLine line;
  std::vector<std::string> files;
  bool options = true;
  std::string unknown;
  for (const std::string& arg : args) {
    // Only the first "--" is swallowed; a second one is already past the options and counts as a
    // file name.
    if (options && arg == "--") {
      options = false;
    } else if (options && arg == "--help") {
      line.action = CommandLine::Action::Help;
      return line;
    } else if (options && arg == "--version") {
      if (line.action != CommandLine::Action::Help) line.action = CommandLine::Action::Version;
    } else if (options && arg.size() > 1 && arg.starts_with('-')) {
      // The error waits until the loop ends, because a later --help or --version still overrides
      // it. A lone "-" fails the length test above and is taken as a file name.
      if (unknown.empty()) unknown = arg;
    } else {
      files.push_back(arg);
    }
  }
  if (line.action == CommandLine::Action::Version) return line;
  if (!unknown.empty()) {
    line.action = CommandLine::Action::UsageError;
    line.error = "unknown option " + unknown;
    return line;
  }
  if (!files.empty()) {
    line.file = fullPath(files.front(), currentFolder);
    // For "a.txt b.txt c.txt" the file is a.txt and this keeps b.txt and c.txt, without making
    // them full paths.
    line.ignored.assign(files.begin() + 1, files.end());
  }
  return line;
}

std::vector<std::string> argumentsOf(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc && argv[i]; ++i) args.emplace_back(argv[i]);
  return args;
}

std::string currentFolder() {
  // The error_code overload reports a deleted or unreadable folder without throwing; the empty
  // result then makes fullPath leave relative names alone.
  std::error_code error;
  const auto folder = std::filesystem::current_path(error);
  return error ? std::string() : folder.string();
}

std::string helpText() {
  return "usage: lectorel [FILE]\n"
         "       lectorel --help | --version\n"
         "\n"
         "Opens FILE in the Lectorel window: a plain text in any Cyrillic encoding,\n"
         "RTF, FictionBook (.fb2, .fb2.zip), EPUB, Word (.docx), OpenDocument (.odt),\n"
         "a web page or a phone page; without FILE the window opens lectorel.txt\n"
         "from the folder of the program file. Only the first FILE is opened.\n"
         "\n"
         "When Lectorel already runs from the same program file, FILE is opened in\n"
         "that window, which comes to the front, and this start ends at once.\n"
         "\n"
         "  --help     print this text and exit\n"
         "  --version  print the version and exit\n"
         "  --         end of options: a FILE after it may start with \"-\"\n";
}

std::string versionText() {
  const Settings settings;
  return settings.productName + " " + settings.productVersion + "\n";
}

std::string usageErrorText(const CommandLine& line) {
  return std::string(kProgram) + ": " + line.error + "\nTry 'lectorel --help' for more information.\n";
}

std::string ignoredFilesText(const std::vector<std::string>& ignored) {
  std::string text = std::string(kProgram) + ": one file is opened at a time; ignored:";
  for (const std::string& name : ignored) text += " \"" + name + "\"";
  return text + "\n";
}

// Run prints nothing and also returns 0, so the caller must look at the action, not at this code,
// to know whether to go on.
int printAnswer(const CommandLine& line) {
  switch (line.action) {
    case CommandLine::Action::Help: std::fputs(helpText().c_str(), stdout); return 0;
    case CommandLine::Action::Version: std::fputs(versionText().c_str(), stdout); return 0;
    case CommandLine::Action::UsageError: std::fputs(usageErrorText(line).c_str(), stderr); return 2;
    case CommandLine::Action::Run: break;
  }
  return 0;
}

}  // namespace app
