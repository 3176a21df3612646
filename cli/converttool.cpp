/*
 * Runs the subcommands export, import, page and book from a list of arguments. The entry point
 * picks the command by its first argument. Each command passes the whole list to one shared parser
 * with a grammar of the options it accepts, and goes on only if the parser reports no problem.
 * Export and import convert a single file here, while page and book check their options and folder
 * and leave the files to the batch converters. Errors found here go to the error stream and become
 * an exit status.
 */
#include "converttool.h"

#include <sys/stat.h>

#include <cerrno>
#include <charconv>
#include <optional>
#include <ostream>
#include <string_view>

#include "bookcommand.h"
#include "bookvocabulary.h"
#include "encodingnames.h"
#include "fileio.h"
#include "messagecatalogue.h"
#include "pagecommand.h"
#include "pageimport.h"
#include "pagewriter.h"
#include "rtfreader.h"
#include "runeach.h"
#include "settings.h"

namespace cli {
namespace {

constexpr std::string_view kTool = "lectorel-convert";
// The line of `lectorel --version`: both programs are one product of one version.
std::string versionLine() {
  const Settings settings;
  return settings.productName + " " + settings.productVersion + "\n";
}

// The problem and the usage text go out together, and the returned status lets a command report
// and leave in one statement.
ExitCode usageError(std::ostream& err, std::string_view problem) {
  err << kTool << ": " << problem << '\n' << text(Message::Usage);
  return ExitCode::Failure;
}

// Unlike usageError this prints no usage text: the arguments were understood and the file is at
// fault. The action is the opening of the message, such as CannotRead.
ExitCode fileError(std::ostream& err, Message action, const files::FileStatus& status) {
  err << kTool << ": " << text(action) << status.path << ": " << status.reason << '\n';
  return ExitCode::Failure;
}

// One colour component, a whole number from 0 to 255. The end check refuses trailing characters,
// so "12x" fails although from_chars reads 12 from it. "-1" parses and is refused by the range,
// and an empty text is an error of from_chars.
std::optional<int> component(std::string_view text) {
  int value = -1;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size() || value < 0 || value > 255) return std::nullopt;
  return value;
}

// "255,240,200" has its commas at 3 and 7, which gives the parts "255", "240" and "200". A further
// comma stays in the last part and makes it fail there.
std::optional<Rgb> parseColour(std::string_view text) {
  const std::size_t first = text.find(',');
  // Without a first comma the second search is skipped, since npos + 1 would wrap to 0 and start
  // over at the beginning.
  const std::size_t second = first == std::string_view::npos ? first : text.find(',', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  const auto red = component(text.substr(0, first));
  const auto green = component(text.substr(first + 1, second - first - 1));
  const auto blue = component(text.substr(second + 1));
  if (!red || !green || !blue) return std::nullopt;
  return Rgb{*red, *green, *blue};
}

/// The positional arguments of a subcommand and its one option.
struct Arguments {
  std::vector<std::string> files;
  // Kept as typed; settingsFor parses it, so a bad colour is reported after the arguments have
  // been split.
  std::optional<std::string> background;
  std::optional<std::string> folder;
  // Empty when no kind was told: export then writes a Classic page, and page hands the empty value
  // on.
  std::optional<phonepage::PageKind> kind;
  std::optional<book::BookFormat> bookFormat;
  std::optional<codec::TextEncoding> encoding;
  book::BookDetails details;
  // Two flags for opposite defaults: book structures plain text unless keepLines is set, page
  // keeps the lines unless reflow is set.
  bool keepLines = false;
  bool reflow = false;
  unsigned jobs = 0;    // 0: not told, one job per core
  std::string problem;  // empty when the arguments parsed
};

/// What a subcommand accepts besides its files.
struct Grammar {
  // A flag left off makes its option an unknown one for that command. Import passes an empty
  // grammar and so takes two files and no options.
  bool background = false;
  bool folder = false;
  bool smartphone = false;
  bool classic = false;
  bool anyNumberOfFiles = false;  // one or more, instead of exactly two
  bool book = false;              // --fb2, --epub, --keep-lines and the book's details
  bool encoding = false;          // --encoding for plain-text inputs
  bool reflow = false;            // --reflow
  bool jobs = false;              // -j N
};

// A number of jobs, 1 or more; nothing for anything else.
std::optional<unsigned> jobCount(std::string_view text) {
  // Zero is refused because Arguments uses it for "not told". An unsigned from_chars takes no
  // minus sign, and a number too large for the type comes back as an error, so "-2" and an
  // overflow both give nothing.
  unsigned value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size() || value == 0) return std::nullopt;
  return value;
}

// The value of an option of a book's details, such as "--title": the next argument.
std::string* bookDetail(Arguments& parsed, std::string_view option) {
  // The pointer leads into `parsed`, so the caller can store the value straight into its field.
  // Null means that the option is none of these four.
  if (option == "--title") return &parsed.details.title;
  if (option == "--author") return &parsed.details.author;
  if (option == "--lang") return &parsed.details.language;
  if (option == "--genre") return &parsed.details.genre;
  return nullptr;
}

// Stops at the first problem and returns what was gathered so far, so callers must look at
// `problem` before they use the rest. Options and files may be mixed in any order.
Arguments splitArguments(const std::vector<std::string>& args, Grammar grammar) {
  Arguments parsed;
  bool optionsEnded = false;
  // args[0] is the subcommand itself, so the scan begins at 1.
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A lone "-" and an empty argument count as files. After "--" so does everything else, which
    // is how a file named "-d" can be given.
    if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
      parsed.files.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (grammar.folder && arg == "-d") {
      // The test comes before ++i, which would otherwise step past the last argument.
      if (i + 1 == args.size()) {
        parsed.problem = text(Message::FolderNeeded);
        return parsed;
      }
      parsed.folder = args[++i];
    } else if (grammar.jobs && arg.starts_with("-j")) {
      if (arg == "-j" && i + 1 == args.size()) {
        parsed.problem = text(Message::JobsNeeded);
        return parsed;
      }
      // "-j4" carries its number from the third character on, while "-j" alone takes the next
      // argument. Anything else glued on, as in "-jobs", is read as a count and refused.
      const auto jobs = jobCount(arg == "-j" ? std::string_view(args[++i]) : std::string_view(arg).substr(2));
      if (!jobs) {
        parsed.problem = text(Message::JobsWanted);
        return parsed;
      }
      parsed.jobs = *jobs;
    } else if ((grammar.smartphone && arg == "--smartphone") || (grammar.classic && arg == "--classic")) {
      const phonepage::PageKind kind =
          arg == "--smartphone" ? phonepage::PageKind::Smartphone : phonepage::PageKind::Classic;
      // Repeating the same kind is harmless; only two different kinds contradict each other.
      if (parsed.kind && *parsed.kind != kind) {
        parsed.problem = text(Message::KindsExclude);
        return parsed;
      }
      parsed.kind = kind;
    } else if (grammar.book && (arg == "--fb2" || arg == "--epub")) {
      const book::BookFormat format = arg == "--fb2" ? book::BookFormat::Fb2 : book::BookFormat::Epub;
      if (parsed.bookFormat && *parsed.bookFormat != format) {
        parsed.problem = text(Message::FormatsExclude);
        return parsed;
      }
      parsed.bookFormat = format;
    } else if (grammar.book && arg == "--keep-lines") {
      parsed.keepLines = true;
    } else if (grammar.reflow && arg == "--reflow") {
      parsed.reflow = true;
    } else if (std::string* detail = grammar.book ? bookDetail(parsed, arg) : nullptr) {
      // `detail` points at the field to fill. The next argument is taken whatever it looks like,
      // so "--title --epub" sets the title to "--epub" and chooses no format.
      if (i + 1 == args.size()) {
        parsed.problem = arg + std::string(text(Message::ValueNeeded));
        return parsed;
      }
      *detail = args[++i];
    } else if (grammar.encoding && (arg == "--encoding" || arg.starts_with("--encoding="))) {
      std::string name;
      // Both spellings end in `name`: "--encoding=koi8-r" is cut after the equals sign,
      // "--encoding koi8-r" takes the next argument.
      if (arg != "--encoding") {
        name = arg.substr(std::string_view("--encoding=").size());
      } else if (i + 1 == args.size()) {
        parsed.problem = text(Message::EncodingNeeded);
        return parsed;
      } else {
        name = args[++i];
      }
      parsed.encoding = codec::parseEncodingName(name);
      if (!parsed.encoding) {
        parsed.problem = std::string(text(Message::UnknownEncoding)) + name +
                         " (utf-8, utf-16le, utf-16be, windows-1251, koi8-r, koi8-u, cp866, iso-8859-5, "
                         "mac-cyrillic)";
        return parsed;
      }
    } else if (grammar.background && arg == "--background") {
      if (i + 1 == args.size()) {
        parsed.problem = text(Message::BackgroundNeeded);
        return parsed;
      }
      parsed.background = args[++i];
    } else if (grammar.background && arg.starts_with("--background=")) {
      parsed.background = arg.substr(std::string_view("--background=").size());
    } else {
      // An option of another subcommand ends here too, as its grammar flag is off.
      parsed.problem = std::string(text(Message::UnknownOption)) + arg;
      return parsed;
    }
  }
  // The count can only be judged once all arguments are seen. After this check a command may index
  // files[0] and files[1], or rely on at least one file, without testing again.
  if (grammar.anyNumberOfFiles) {
    if (parsed.files.empty()) parsed.problem = text(Message::ExpectedFiles);
  } else if (parsed.files.size() != 2) {
    parsed.problem = text(Message::ExpectedTwoFiles);
  }
  return parsed;
}

// The settings with the page background of the command line, if it gives one.
std::optional<Settings> settingsFor(const Arguments& parsed) {
  // Starts from the default settings and changes only the page background. An empty result means a
  // colour that does not parse, not a colour left out.
  Settings settings;
  if (parsed.background) {
    const auto colour = parseColour(*parsed.background);
    if (!colour) return std::nullopt;
    settings.pageBackground = *colour;
  }
  return settings;
}

ExitCode exportCommand(const std::vector<std::string>& args, std::ostream& err) {
  // Only --smartphone is accepted here; Classic is what a page gets without it, and --classic is
  // an unknown option.
  const Arguments parsed = splitArguments(args, {.background = true, .smartphone = true});
  if (!parsed.problem.empty()) return usageError(err, parsed.problem);
  const auto settings = settingsFor(parsed);
  if (!settings) return usageError(err, text(Message::BadColour));
  const files::FileContents rtf = files::readWholeFile(parsed.files[0]);
  if (!rtf.status) return fileError(err, Message::CannotRead, rtf.status);
  // Read by the one RTF reader, as every RTF input is: formatting in a group ends with its group.
  // The page is written as the paragraphs are read; neither the document nor the page is kept whole.
  const files::FileStatus written = phonepage::writePageOfRtf(
      phonepage::pagePath(parsed.files[1]), rtf.bytes, *settings, parsed.kind.value_or(phonepage::PageKind::Classic));
  if (!written) return fileError(err, Message::CannotWrite, written);
  return ExitCode::Ok;
}

ExitCode importCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const Arguments parsed = splitArguments(args, {});
  if (!parsed.problem.empty()) return usageError(err, parsed.problem);
  const Settings settings;
  const files::FileContents page = files::readWholeFile(parsed.files[0]);
  if (!page.status) return fileError(err, Message::CannotRead, page.status);
  const auto imported = phonepage::importPageAsRtf(page.bytes, settings);
  // A file that is not a page has its own exit status, so a script can tell it from one that could
  // not be read.
  if (!imported) {
    err << "Это не формат " << settings.productName << '\n';
    return ExitCode::NotAPage;
  }
  const files::FileStatus written = files::writeFileAtomically(parsed.files[1], imported->rtf);
  if (!written) return fileError(err, Message::CannotWrite, written);
  const Rgb& bg = imported->background;
  // Printed only once the RTF is written, in the same "red,green,blue" form that --background
  // accepts, so it can be passed back to export.
  out << bg.red << ',' << bg.green << ',' << bg.blue << '\n';
  return ExitCode::Ok;
}

// Checked before any page is written, so a mistyped folder fails once, not once per file.
files::FileStatus folderStatus(const std::string& folder) {
  // stat follows symbolic links, so a link to a folder passes as a folder. What exists but is no
  // folder is reported as ENOTDIR, in the same form as an error of stat.
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) return files::FileStatus::failure(folder, errno);
  if (!S_ISDIR(info.st_mode)) return files::FileStatus::failure(folder, ENOTDIR);
  return files::FileStatus::success(folder);
}

ExitCode pageCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const Arguments parsed = splitArguments(args, {.background = true,
                                                 .folder = true,
                                                 .smartphone = true,
                                                 .classic = true,
                                                 .anyNumberOfFiles = true,
                                                 .encoding = true, .reflow = true, .jobs = true});
  if (!parsed.problem.empty()) return usageError(err, parsed.problem);
  const auto settings = settingsFor(parsed);
  if (!settings) return usageError(err, text(Message::BadColour));
  if (parsed.folder) {
    const files::FileStatus folder = folderStatus(*parsed.folder);
    if (!folder) return fileError(err, Message::CannotWriteInto, folder);
  }
  // The flag !parsed.background tells convertPages that the background in the settings is the
  // default and not the user's choice. A job count of 0 is replaced by defaultJobs().
  return convertPages(parsed.files, parsed.folder, *settings, out, err, parsed.kind, !parsed.background,
                      InputOptions{parsed.encoding, parsed.reflow ? TextLines::Structured : TextLines::Kept},
                      parsed.jobs ? parsed.jobs : defaultJobs());
}

ExitCode bookCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const Arguments parsed =
      splitArguments(args, {.folder = true, .anyNumberOfFiles = true, .book = true, .encoding = true, .jobs = true});
  if (!parsed.problem.empty()) return usageError(err, parsed.problem);
  // The format has no default: one of --fb2 and --epub must be given. These checks come before any
  // input is read, so a mistyped option fails once for the whole run.
  if (!parsed.bookFormat) return usageError(err, text(Message::BookFormatNeeded));
  // A reader app refuses a book whose genre or language it does not know.
  if (const std::string& genre = parsed.details.genre; !genre.empty() && !book::isFictionBookGenre(genre))
    return usageError(err, std::string(text(Message::UnknownGenre)) + genre + " (" +
                               std::string(text(Message::GenreExample)) + ")");
  // An empty language is no error; it means the default and skips the check, as an empty genre
  // does.
  if (const std::string& lang = parsed.details.language; !lang.empty() && !book::isLanguageTag(lang))
    return usageError(err, std::string(text(Message::LanguageTagNeeded)) + lang);
  if (parsed.folder) {
    const files::FileStatus folder = folderStatus(*parsed.folder);
    if (!folder) return fileError(err, Message::CannotWriteInto, folder);
  }
  return convertBooks(parsed.files, parsed.folder, *parsed.bookFormat, parsed.details, out, err,
                      InputOptions{parsed.encoding, parsed.keepLines ? TextLines::Kept : TextLines::Structured},
                      parsed.jobs ? parsed.jobs : defaultJobs());
}

}  // namespace

// The commands get the whole list, including their own name in args[0]. Export is given no output
// stream because it prints nothing when it succeeds.
ExitCode runConvertTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) return usageError(err, text(Message::NoCommand));
  const std::string& command = args[0];
  // Help that was asked for goes to the normal output with status Ok, whereas the usage text after
  // a mistake goes to the error stream with Failure.
  if (command == "--help" || command == "-h" || command == "help") {
    out << text(Message::Usage) << '\n' << text(Message::Help);
    return ExitCode::Ok;
  }
  if (command == "--version") {
    out << versionLine();
    return ExitCode::Ok;
  }
  if (command == "export") return exportCommand(args, err);
  if (command == "import") return importCommand(args, out, err);
  if (command == "page") return pageCommand(args, out, err);
  if (command == "book") return bookCommand(args, out, err);
  return usageError(err, std::string(text(Message::UnknownCommand)) + command);
}

}  // namespace cli
