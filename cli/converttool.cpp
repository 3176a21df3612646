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
#include "pagecommand.h"
#include "pageimport.h"
#include "pagewriter.h"
#include "rtfreader.h"
#include "runeach.h"
#include "settings.h"

namespace phonepage {
namespace {

constexpr std::string_view kTool = "lectorel-convert";
constexpr std::string_view kUsage =
    "usage: lectorel-convert export IN.rtf OUT.htm [--background R,G,B] [--smartphone]\n"
    "       lectorel-convert import IN.htm OUT.rtf\n"
    "       lectorel-convert page IN... [-d DIR] [-j N] [--background R,G,B] [--smartphone|--classic]\n"
    "                        [--encoding NAME] [--reflow]\n"
    "       lectorel-convert book IN... [-d DIR] [-j N] (--fb2|--epub) [--title T] [--author A]\n"
    "                        [--lang L] [--genre G] [--encoding NAME] [--keep-lines]\n"
    "       lectorel-convert --help\n";
constexpr std::string_view kHelp =
    "Converts between the editor's RTF, plain text and Lectorel phone pages.\n"
    "A page shows the document's text exactly, in UTF-8: every character the\n"
    "document holds, tabs as eight spaces, each paragraph ended by CR LF, and\n"
    "no RTF. Its only tags are <b> </b>, <u> </u>, <big>, <small> and\n"
    "</big></small> (the medium size), each where bold, underline or the size\n"
    "changes; other sizes show at the medium size. The text colour is the\n"
    "document's first; italic, fonts and other colours are not kept. In any\n"
    "browser the page shows the text exactly as typed: &, < and > are written\n"
    "as &amp;, &lt; and &gt;, so a typed </pre>, <script> or &lt; is text,\n"
    "never markup, and a typed \\'cf is written &#92;'cf; a document that\n"
    "begins with an empty line gets one more line end after <pre>, which the\n"
    "browser drops. A page written before this opens as a browser shows it:\n"
    "its entities become their characters (a typed &lt; on it opens as <),\n"
    "the line end right after <pre> is dropped, and an & that begins no\n"
    "entity stays as it is.\n"
    "\n"
    "  export IN.rtf OUT.htm [--background R,G,B] [--smartphone]\n"
    "      Writes the phone page of the RTF file IN.rtf, read by the RTF reader\n"
    "      of every RTF input (formatting in a group ends with its group). The\n"
    "      page is written to OUT with its extension replaced by \".htm\" (a\n"
    "      name without an extension gets \".htm\" added). R,G,B is the page\n"
    "      background, each component 0 to 255; the default is 212,208,200.\n"
    "      --smartphone writes a page for today's smartphones, whose browsers\n"
    "      then wrap long paragraphs at the screen's width; the default is the\n"
    "      classic page.\n"
    "\n"
    "  import IN.htm OUT.rtf\n"
    "      Writes the document of the phone page IN.htm as RTF to OUT.rtf, a\n"
    "      character that Windows-1251 lacks as \\uN, and prints the page's\n"
    "      background as R,G,B (components may be negative, as pages with\n"
    "      lower-case hex digits give).\n"
    "\n"
    "  page IN... [-d DIR] [-j N] [--background R,G,B] [--smartphone|--classic] [--encoding NAME]\n"
    "           [--reflow]\n"
    "      Writes the phone page of each IN as the window would save it: a .txt\n"
    "      file is read as plain text in Arial 9 pt black, a .rtf file as RTF,\n"
    "      a .htm page as the window opens it. Extensions match in any letter\n"
    "      case, and a name ending in \"htm\" is a page, as in the window; other\n"
    "      names fail. A plain text's encoding is found from its bytes: UTF-8\n"
    "      or UTF-16 (with or without a byte-order mark), Windows-1251, KOI8-R,\n"
    "      KOI8-U, CP866, ISO-8859-5 or Mac Cyrillic, Windows-1251 when in\n"
    "      doubt; --encoding NAME reads every .txt input in NAME instead\n"
    "      (utf-8, utf-16le, utf-16be, utf-16, windows-1251 or cp1251, koi8-r,\n"
    "      koi8-u, cp866 or ibm866 or dos, iso-8859-5, mac-cyrillic, in any\n"
    "      letter case). A .txt file that is no text in it (a program, a\n"
    "      picture, an archive, a file with NUL bytes) fails with \"not a text\n"
    "      file\".\n"
    "      Each page goes beside its IN, named by the rule of export (so a\n"
    "      .htm page is rewritten in place), or into the folder DIR under the\n"
    "      same name. Prints \"IN -> PAGE\" for each page written and carries\n"
    "      on past a file that fails; a file whose page another file of the\n"
    "      run has written fails too. A page read in keeps its own background\n"
    "      (components held to 0 to 255), as opening and saving it in the\n"
    "      window does; --background replaces it, and is the background of\n"
    "      the other pages (default as for export). A page read in keeps its\n"
    "      kind (classic or smartphone) unless --smartphone or --classic says\n"
    "      which kind every page of the run is; other inputs give classic\n"
    "      pages unless told. DIR must exist. A file the RTF reader had to\n"
    "      mend (an unbalanced brace, groups nested too deep, an invalid hex\n"
    "      escape, a file cut short) still gives its page, with a line\n"
    "      \"repaired IN: WHAT\" on stderr; the exit status stays the same.\n"
    "      --reflow gives a .txt file its structure first, as book does.\n"
    "      Up to N files convert at once (-j N; by default as many as the\n"
    "      machine has cores). The lines, messages, pages and exit status are\n"
    "      those of converting one file at a time, printed in the order of\n"
    "      the files, and which file owns a page is decided in that order.\n"
    "\n"
    "  book IN... [-d DIR] [-j N] (--fb2|--epub) [--title T] [--author A] [--lang L] [--genre G]\n"
    "           [--encoding NAME] [--keep-lines]\n"
    "      Writes a book for reader apps of each IN, read as page reads it:\n"
    "      FictionBook 2.0 (.fb2) with --fb2, EPUB 3 (.epub) with --epub. A\n"
    "      paragraph all in the large size is a heading and starts a chapter,\n"
    "      listed in the table of contents; the text before the first heading\n"
    "      is a chapter without a title. Bold, underline and the small size\n"
    "      are kept (FB2 shows underline as emphasis and has no sizes); empty\n"
    "      paragraphs are empty lines, tabs eight spaces. The title is T, else\n"
    "      the first heading when the text starts with one that names no\n"
    "      chapter, else the file name without extension; the author A (\"First Last\" split at the last\n"
    "      space), else \"Неизвестный автор\"; the language tag L (ru, en-GB),\n"
    "      else ru; the FB2 genre G from the FictionBook list (prose_classic),\n"
    "      else unrecognised. The book is dated today, or by\n"
    "      SOURCE_DATE_EPOCH when set, and the same input gives the same bytes.\n"
    "      Each book goes beside its IN with the extension replaced, or into\n"
    "      the folder DIR; lines, messages, -j N and exit status as for page.\n"
    "      A .txt file is given its structure first: the lines of a text\n"
    "      wrapped at a fixed width are joined into its paragraphs (told by\n"
    "      indented first lines or blank lines between them; blank lines that\n"
    "      part paragraphs go), a word broken by a hyphen at a line end is\n"
    "      joined without it when the text has it whole elsewhere, and lines of\n"
    "      their own such as \"Глава первая\", \"ЧАСТЬ II\", \"XII\", \"Пролог\" or\n"
    "      a name in capitals between blank lines become headings in the large\n"
    "      size, a chapter's name on the next line joining its heading. Verse,\n"
    "      dialogue and \"* * *\" keep their lines; no other character changes.\n"
    "      --keep-lines keeps every line a paragraph. RTF files and pages are\n"
    "      never restructured.\n"
    "\n"
    "Outputs are written to a temporary file in the same folder and then\n"
    "renamed, so a failed run never leaves a partial file behind.\n"
    "\n"
    "Exit status: 0 success; 2 usage error, an input that cannot be read or\n"
    "is no text, or an output that cannot be written (for page: any file\n"
    "failed other than by being refused); 3 the input of import is not a Lectorel page\n"
    "(for page: the only failures were .htm files that are not pages).\n";

ExitCode usageError(std::ostream& err, std::string_view problem) {
  err << kTool << ": " << problem << '\n' << kUsage;
  return ExitCode::Failure;
}

ExitCode fileError(std::ostream& err, std::string_view action, const FileStatus& status) {
  err << kTool << ": cannot " << action << " " << status.path << ": " << status.reason << '\n';
  return ExitCode::Failure;
}

std::optional<int> component(std::string_view text) {
  int value = -1;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size() || value < 0 || value > 255) return std::nullopt;
  return value;
}

std::optional<Rgb> parseColour(std::string_view text) {
  const std::size_t first = text.find(',');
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
  std::optional<std::string> background;
  std::optional<std::string> folder;
  std::optional<PageKind> kind;
  std::optional<book::BookFormat> bookFormat;
  std::optional<codec::TextEncoding> encoding;
  book::BookDetails details;
  bool keepLines = false;
  bool reflow = false;
  unsigned jobs = 0;    // 0: not told, one job per core
  std::string problem;  // empty when the arguments parsed
};

/// What a subcommand accepts besides its files.
struct Grammar {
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
  unsigned value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size() || value == 0) return std::nullopt;
  return value;
}

// The value of an option of a book's details, such as "--title": the next argument.
std::string* bookDetail(Arguments& parsed, std::string_view option) {
  if (option == "--title") return &parsed.details.title;
  if (option == "--author") return &parsed.details.author;
  if (option == "--lang") return &parsed.details.language;
  if (option == "--genre") return &parsed.details.genre;
  return nullptr;
}

Arguments splitArguments(const std::vector<std::string>& args, Grammar grammar) {
  Arguments parsed;
  bool optionsEnded = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
      parsed.files.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (grammar.folder && arg == "-d") {
      if (i + 1 == args.size()) {
        parsed.problem = "-d needs a folder";
        return parsed;
      }
      parsed.folder = args[++i];
    } else if (grammar.jobs && arg.starts_with("-j")) {
      if (arg == "-j" && i + 1 == args.size()) {
        parsed.problem = "-j needs a number of jobs";
        return parsed;
      }
      const auto jobs = jobCount(arg == "-j" ? std::string_view(args[++i]) : std::string_view(arg).substr(2));
      if (!jobs) {
        parsed.problem = "-j wants a number of jobs, 1 or more";
        return parsed;
      }
      parsed.jobs = *jobs;
    } else if ((grammar.smartphone && arg == "--smartphone") || (grammar.classic && arg == "--classic")) {
      const PageKind kind = arg == "--smartphone" ? PageKind::Smartphone : PageKind::Classic;
      if (parsed.kind && *parsed.kind != kind) {
        parsed.problem = "--smartphone and --classic exclude each other";
        return parsed;
      }
      parsed.kind = kind;
    } else if (grammar.book && (arg == "--fb2" || arg == "--epub")) {
      const book::BookFormat format = arg == "--fb2" ? book::BookFormat::Fb2 : book::BookFormat::Epub;
      if (parsed.bookFormat && *parsed.bookFormat != format) {
        parsed.problem = "--fb2 and --epub exclude each other";
        return parsed;
      }
      parsed.bookFormat = format;
    } else if (grammar.book && arg == "--keep-lines") {
      parsed.keepLines = true;
    } else if (grammar.reflow && arg == "--reflow") {
      parsed.reflow = true;
    } else if (std::string* detail = grammar.book ? bookDetail(parsed, arg) : nullptr) {
      if (i + 1 == args.size()) {
        parsed.problem = arg + " needs a value";
        return parsed;
      }
      *detail = args[++i];
    } else if (grammar.encoding && (arg == "--encoding" || arg.starts_with("--encoding="))) {
      std::string name;
      if (arg != "--encoding") {
        name = arg.substr(std::string_view("--encoding=").size());
      } else if (i + 1 == args.size()) {
        parsed.problem = "--encoding needs a name such as koi8-r or utf-16";
        return parsed;
      } else {
        name = args[++i];
      }
      parsed.encoding = codec::parseEncodingName(name);
      if (!parsed.encoding) {
        parsed.problem = "unknown encoding " + name +
                         " (utf-8, utf-16le, utf-16be, windows-1251, koi8-r, koi8-u, cp866, iso-8859-5, "
                         "mac-cyrillic)";
        return parsed;
      }
    } else if (grammar.background && arg == "--background") {
      if (i + 1 == args.size()) {
        parsed.problem = "--background needs a value R,G,B";
        return parsed;
      }
      parsed.background = args[++i];
    } else if (grammar.background && arg.starts_with("--background=")) {
      parsed.background = arg.substr(std::string_view("--background=").size());
    } else {
      parsed.problem = "unknown option " + arg;
      return parsed;
    }
  }
  if (grammar.anyNumberOfFiles) {
    if (parsed.files.empty()) parsed.problem = "expected at least one file name";
  } else if (parsed.files.size() != 2) {
    parsed.problem = "expected two file names";
  }
  return parsed;
}

// The settings with the page background of the command line, if it gives one.
std::optional<Settings> settingsFor(const Arguments& parsed) {
  Settings settings;
  if (parsed.background) {
    const auto colour = parseColour(*parsed.background);
    if (!colour) return std::nullopt;
    settings.pageBackground = *colour;
  }
  return settings;
}

constexpr std::string_view kBadColour = "--background wants R,G,B with each component 0 to 255";

ExitCode exportCommand(const std::vector<std::string>& args, std::ostream& err) {
  const Arguments parsed = splitArguments(args, {.background = true, .smartphone = true});
  if (!parsed.problem.empty()) return usageError(err, parsed.problem);
  const auto settings = settingsFor(parsed);
  if (!settings) return usageError(err, kBadColour);
  const FileContents rtf = readWholeFile(parsed.files[0]);
  if (!rtf.status) return fileError(err, "read", rtf.status);
  // Read by the one RTF reader, as every RTF input is: formatting in a group ends with its group.
  const FileStatus written = writeFileAtomically(
      pagePath(parsed.files[1]),
      writePage(rtf::readRtf(rtf.bytes), *settings, parsed.kind.value_or(PageKind::Classic)));
  if (!written) return fileError(err, "write", written);
  return ExitCode::Ok;
}

ExitCode importCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const Arguments parsed = splitArguments(args, {});
  if (!parsed.problem.empty()) return usageError(err, parsed.problem);
  const Settings settings;
  const FileContents page = readWholeFile(parsed.files[0]);
  if (!page.status) return fileError(err, "read", page.status);
  const auto imported = importPageAsRtf(page.bytes, settings);
  if (!imported) {
    err << "Это не формат " << settings.productName << '\n';
    return ExitCode::NotAPage;
  }
  const FileStatus written = writeFileAtomically(parsed.files[1], imported->rtf);
  if (!written) return fileError(err, "write", written);
  const Rgb& bg = imported->background;
  out << bg.red << ',' << bg.green << ',' << bg.blue << '\n';
  return ExitCode::Ok;
}

// Checked before any page is written, so a mistyped folder fails once, not once per file.
FileStatus folderStatus(const std::string& folder) {
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) return FileStatus::failure(folder, errno);
  if (!S_ISDIR(info.st_mode)) return FileStatus::failure(folder, ENOTDIR);
  return FileStatus::success(folder);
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
  if (!settings) return usageError(err, kBadColour);
  if (parsed.folder) {
    const FileStatus folder = folderStatus(*parsed.folder);
    if (!folder) return fileError(err, "write into", folder);
  }
  return convertPages(parsed.files, parsed.folder, *settings, out, err, parsed.kind, !parsed.background,
                      InputOptions{parsed.encoding, parsed.reflow ? TextLines::Structured : TextLines::Kept},
                      parsed.jobs ? parsed.jobs : defaultJobs());
}

ExitCode bookCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const Arguments parsed =
      splitArguments(args, {.folder = true, .anyNumberOfFiles = true, .book = true, .encoding = true, .jobs = true});
  if (!parsed.problem.empty()) return usageError(err, parsed.problem);
  if (!parsed.bookFormat) return usageError(err, "book needs --fb2 or --epub");
  // A reader app refuses a book whose genre or language it does not know.
  if (const std::string& genre = parsed.details.genre; !genre.empty() && !book::isFictionBookGenre(genre))
    return usageError(err,
                      "unknown genre " + genre + " (a genre of the FictionBook list, such as prose_classic)");
  if (const std::string& lang = parsed.details.language; !lang.empty() && !book::isLanguageTag(lang))
    return usageError(err, "--lang needs a language tag such as ru or en-GB, not " + lang);
  if (parsed.folder) {
    const FileStatus folder = folderStatus(*parsed.folder);
    if (!folder) return fileError(err, "write into", folder);
  }
  return convertBooks(parsed.files, parsed.folder, *parsed.bookFormat, parsed.details, out, err,
                      InputOptions{parsed.encoding, parsed.keepLines ? TextLines::Kept : TextLines::Structured},
                      parsed.jobs ? parsed.jobs : defaultJobs());
}

}  // namespace

ExitCode runConvertTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) return usageError(err, "no command given");
  const std::string& command = args[0];
  if (command == "--help" || command == "-h" || command == "help") {
    out << kUsage << '\n' << kHelp;
    return ExitCode::Ok;
  }
  if (command == "export") return exportCommand(args, err);
  if (command == "import") return importCommand(args, out, err);
  if (command == "page") return pageCommand(args, out, err);
  if (command == "book") return bookCommand(args, out, err);
  return usageError(err, "unknown command " + command);
}

}  // namespace phonepage
