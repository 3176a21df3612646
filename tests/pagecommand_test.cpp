/*
 * Tests the converter's page command from its arguments down to the bytes it writes. Most tests
 * put inputs into the test's folder, pass arguments to run, and compare exit code, output lines,
 * error lines and pages with stored files or expected text; others call the cli functions
 * directly. The RtfPages tests set two routes side by side: convertToPage stages and commits a
 * page from a file, while documentOfInput and pageOfInput build it from the whole document. Both
 * must agree in bytes, repairs and notices.
 */
#include "pagecommand.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "converttool.h"
#include "documentfile.h"
#include "documentproperty.h"
#include "fileio.h"
#include "plaintextreader.h"
#include "rtfwriter.h"
#include "pageimport.h"
#include "rtfreader.h"
#include "tempfolder.h"
#include "testdata.h"
#include "toolrun.h"
#include "textreplace.h"

namespace {

namespace fs = std::filesystem;
using cli::ExitCode;
using files::readWholeFile;
using files::writeFileAtomically;

std::string data(const std::string& area, const std::string& name) {
  return lectorel::testing::testData(area + "/" + name);
}

using lectorel::testing::ToolRun;

/// A fresh folder per test, removed afterwards.
class PageCommand : public lectorel::testing::TempFolder {
protected:
  // ASSERT_TRUE returns from this helper, not from the test that called it, so a test carries on
  // after a failed put, with the failure recorded.
  void put(const std::string& name, const std::string& bytes) const {
    ASSERT_TRUE(writeFileAtomically(path(name), bytes)) << name;
  }
  std::string bytesOf(const std::string& name) const { return readWholeFile(path(name)).bytes; }
  static ToolRun run(const std::vector<std::string>& args) { return lectorel::testing::runTool(args); }
};

// Only the last extension is replaced, whatever its case: a.b.RTF becomes a.b.htm. A .htm input
// without a folder maps to itself, so a page is saved over its own file. A slash at the end of the
// folder isn't doubled.
TEST(PageTarget, BesideTheInputOrInTheFolder) {
  const std::tuple<const char*, std::optional<std::string>, const char*> cases[] = {
      {"texts/story.txt", std::nullopt, "texts/story.htm"},
      {"texts/a.b.RTF", std::nullopt, "texts/a.b.htm"},
      {"texts/page.htm", std::nullopt, "texts/page.htm"},
      {"texts/story.txt", "pages", "pages/story.htm"},
      {"texts/story.txt", "pages/", "pages/story.htm"},
      {"story.txt", "/", "/story.htm"},
      {"story.txt", "", "/story.htm"},
  };
  for (const auto& [input, folder, page] : cases) EXPECT_EQ(cli::pageTarget(input, folder), page) << input;
}

// Each kind of input goes the whole way through the editor's document.
TEST_F(PageCommand, EachKindOfInputGivesItsPage) {
  struct Case {
    const char* input;
    std::string bytes;
    std::string page;
  };
  const Case cases[] = {
      {"story.txt", data("cli", "story.txt"), data("cli", "story.htm")},
      {"STORY2.TXT", data("cli", "story.txt"), data("cli", "story.htm")},
      {"example.rtf", data("convert", "example.rtf"), data("convert", "example.htm")},
      {"example.htm", data("convert", "example.htm"),
       data("convert", "example.htm")},  // saved again unchanged
  };
  // The expected place of the page comes from pageTarget, which for example.htm is the input
  // itself; that row therefore checks the file after it was overwritten. STORY2.TXT shows that an
  // upper-case extension is accepted.
  for (const auto& c : cases) {
    put(c.input, c.bytes);
    const ToolRun r = run({"page", path(c.input)});
    EXPECT_EQ(r.code, ExitCode::Ok) << c.input << ": " << r.err;
    const std::string page = cli::pageTarget(path(c.input), std::nullopt);
    EXPECT_EQ(r.out, path(c.input) + " -> " + page + "\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(readWholeFile(page).bytes, c.page) << c.input;
  }
}

// A page read in keeps its kind unless the run says which kind to write.
TEST_F(PageCommand, PagesKeepTheirKindUnlessTold) {
  // The first two rows give no option and must get back the kind they came in. The next two cross
  // over, so that a classic page becomes exactly the stored smartphone page and the other way
  // round. The RTF row has no kind of its own to keep and takes the one it is told.
  struct Case {
    const char* input;
    std::string bytes;
    std::vector<std::string> options;
    std::string page;
  };
  const std::string classic = data("convert", "example.htm");  // a page saves again unchanged
  const std::string smartphone = data("convert", "example.smartphone.htm");
  const Case cases[] = {
      {"classic.htm", data("convert", "example.htm"), {}, classic},
      {"smart.htm", data("convert", "example.smartphone.htm"), {}, smartphone},
      {"told.htm", data("convert", "example.htm"), {"--smartphone"}, smartphone},
      {"back.htm", data("convert", "example.smartphone.htm"), {"--classic"}, classic},
      {"example.rtf",
       data("convert", "example.rtf"),
       {"--smartphone"},
       data("convert", "example.smartphone.htm")},
  };
  for (const auto& c : cases) {
    put(c.input, c.bytes);
    std::vector<std::string> args = {"page", path(c.input)};
    // The options go after the input path, so they must take effect for an input named before
    // them.
    args.insert(args.end(), c.options.begin(), c.options.end());
    const ToolRun r = run(args);
    EXPECT_EQ(r.code, ExitCode::Ok) << c.input << ": " << r.err;
    EXPECT_EQ(readWholeFile(cli::pageTarget(path(c.input), std::nullopt)).bytes, c.page) << c.input;
  }
}

TEST(PageForInput, PlainTextTakesTheInitialFormat) {
  const auto page = cli::pageForInput("x.txt", "x", Settings{});
  ASSERT_TRUE(page.has_value());
  EXPECT_NE(page->find("text=\"#000000\""), std::string::npos);
  // The text is one character without a line end; its single paragraph is still closed with CR LF
  // on the page.
  EXPECT_NE(page->find("<pre></big></small>x\r\n</pre>"), std::string::npos);
}

TEST_F(PageCommand, BackgroundOption) {
  put("a.txt", "x");
  put("b.htm", data("convert", "example.htm"));
  // The option applies to every input of the run: a.txt has no background of its own, while b.htm
  // brings one that must give way. The numbers are decimal on the command line and hexadecimal in
  // the page, so 0,128,255 becomes 0080FF.
  ASSERT_EQ(run({"page", path("a.txt"), path("b.htm"), "--background", "0,128,255"}).code, ExitCode::Ok);
  for (const char* page : {"a.htm", "b.htm"})
    EXPECT_NE(bytesOf(page).find("bgcolor=\"#0080FF\""), std::string::npos) << page;
}

TEST_F(PageCommand, APageKeepsItsOwnBackground) {
  const std::string page = data("convert", "example.htm");
  const std::pair<std::string, std::string> cases[] = {
      {"bgcolor=\"#102030\"", "bgcolor=\"#102030\""},
      {"bgcolor=\"#00ff00\"", "bgcolor=\"#000000\""},  // lower-case digits: held to 0 to 255
  };
  for (const auto& [given, kept] : cases) {
    std::string input = page;
    // The length of the new text is also used as the length to cut out, which works because both
    // attributes have six digits and so the same length. A case of another length would leave or
    // eat characters of the page. If the fixture no longer held this colour, find would give npos
    // and replace would throw.
    input.replace(input.find("bgcolor=\"#D4D0C8\""), given.size(), given);
    put("p.htm", input);
    put("t.txt", "x");
    // The page comes before the text in the same run, so a background carried over from one input
    // to the next would show up in t.htm, which must have the default D4D0C8.
    ASSERT_EQ(run({"page", path("p.htm"), path("t.txt")}).code, ExitCode::Ok);
    EXPECT_NE(bytesOf("p.htm").find(kept), std::string::npos) << given;
    EXPECT_NE(bytesOf("t.htm").find("bgcolor=\"#D4D0C8\""), std::string::npos) << given;
  }
}

// A text full of what a browser would take as markup: its page, and that page opened and saved again.
TEST(PageForInput, AHostileTextGivesItsGoldenPageAndSavesAgainByteForByte) {
  const auto page = cli::pageForInput("hostile.txt", data("convert", "hostile.txt"), Settings{});
  ASSERT_TRUE(page.has_value());
  EXPECT_TRUE(lectorel::testing::matchesGolden(*page, "convert/hostile.htm"));
  // The page just made is read in again as input. Comparing the two optionals also fails when the
  // second import gives no page.
  EXPECT_EQ(cli::pageForInput("hostile.htm", *page, Settings{}), page);
}

// For every third-party document: the page shows exactly the text that the
// reader takes from it, tabs as eight spaces and paragraphs ended by CR LF.
TEST(PageForInput, ThirdPartyRtfShowsTheReadersText) {
  const fs::path corpus = fs::path(LECTOREL_SHARED_DIR) / "corpus" / "rtf";
  if (!fs::is_directory(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(corpus)) {
    if (entry.path().extension() != ".rtf") continue;
    ++files;
    const std::string bytes = readWholeFile(entry.path().string()).bytes;
    const auto page = cli::pageForInput(entry.path().string(), bytes, Settings{});
    ASSERT_TRUE(page.has_value());
    // The two sides are worked out separately: one takes the visible text back out of the finished
    // page, the other derives it from the document the RTF reader gives for the same bytes.
    EXPECT_EQ(fuzzcheck::pageText(*page), fuzzcheck::expectedPageText(rtf::readRtf(bytes))) << entry.path();
  }
  // A corpus folder without a single .rtf file would otherwise pass without checking anything.
  EXPECT_GT(files, 0);
}

TEST_F(PageCommand, FolderTakesThePagesUnderTheirOwnNames) {
  fs::create_directories(dir_ / "in");
  fs::create_directories(dir_ / "out");
  put("in/story.txt", data("cli", "story.txt"));
  put("in/example.rtf", data("convert", "example.rtf"));
  // The second round, with the slash, writes over the pages of the first. The output must still
  // show one slash, and the listing must still hold two files, so replacing a page leaves nothing
  // extra behind.
  for (const std::string folder : {"out", "out/"}) {
    // The folder option stands between the inputs and must hold for the one before it as well as
    // the one after it.
    const ToolRun r = run({"page", path("in/story.txt"), "-d", path(folder), path("in/example.rtf")});
    EXPECT_EQ(r.code, ExitCode::Ok) << r.err;
    EXPECT_EQ(r.out, path("in/story.txt") + " -> " + path("out/story.htm") + "\n" + path("in/example.rtf") +
                         " -> " + path("out/example.htm") + "\n");
    EXPECT_EQ(names("out"), (std::vector<std::string>{"example.htm", "story.htm"}));
    EXPECT_EQ(names("in"), (std::vector<std::string>{"example.rtf", "story.txt"}));
    EXPECT_TRUE(lectorel::testing::matchesGolden(bytesOf("out/story.htm"), "cli/story.htm"));
    EXPECT_TRUE(lectorel::testing::matchesGolden(bytesOf("out/example.htm"), "convert/example.htm"));
  }
}

TEST_F(PageCommand, MissingFolderFailsBeforeAnyPage) {
  put("a.txt", "x");
  put("file", "old");
  // One name doesn't exist and the other is a plain file. Both must be found out before the first
  // input is converted, so there is no output line and a.txt gets no page anywhere.
  for (const char* folder : {"nowhere", "file"}) {
    const ToolRun r = run({"page", path("a.txt"), "-d", path(folder)});
    EXPECT_EQ(r.code, ExitCode::Failure) << folder;
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("cannot write into " + path(folder) + ": "), std::string::npos) << r.err;
  }
  EXPECT_EQ(names(), (std::vector<std::string>{"a.txt", "file"}));
}

// Good files are written whatever fails beside them; the status tells the worst.
TEST_F(PageCommand, CarriesOnPastFailedFiles) {
  put("good.txt", data("cli", "story.txt"));
  put("good.rtf", data("convert", "example.rtf"));
  put("foreign.htm", data("cli", "not-a-page.htm"));
  put("empty.htm", "");
  // The length is given because the bytes contain zeros; built from the literal alone, the string
  // would end after MZ.
  put("notes.doc", std::string("MZ\0\0\x90\0\x03\0", 8));  // a program, no text
  // A folder sits where the page of taken.txt belongs, so reading and converting succeed and the
  // write is what fails.
  fs::create_directories(dir_ / "taken.htm");
  put("taken.txt", "x");
  const std::string good = path("good.txt") + " -> " + path("good.htm") + "\n";
  const std::string rtf = path("good.rtf") + " -> " + path("good.htm") + "\n";
  const std::string refused = "lectorel-convert: " + path("foreign.htm") + ": Это не формат Lectorel\n";
  struct Case {
    const char* name;
    std::vector<std::string> inputs;
    ExitCode code;
    std::string out;
    std::string err;
  };
  // A refused page alone gives NotAPage, but together with an unreadable file the run ends in
  // Failure, whichever order they come in here. Output lines are expected for written pages only,
  // and error lines in the order of the inputs. Where good.txt and good.rtf both lead to good.htm,
  // the first input keeps the page and the second is turned away.
  const Case cases[] = {
      {"all good", {"good.txt"}, ExitCode::Ok, good, ""},
      {"refused page", {"good.txt", "foreign.htm"}, ExitCode::NotAPage, good, refused},
      {"an empty page is no page",
       {"empty.htm"},
       ExitCode::Failure,
       "",
       "lectorel-convert: cannot convert " + path("empty.htm") + ": the file is damaged\n"},
      {"missing input",
       {"missing.txt", "good.txt"},
       ExitCode::Failure,
       good,
       "lectorel-convert: cannot read " + path("missing.txt") + ": No such file or directory\n"},
      {"no text",
       {"notes.doc", "good.txt"},
       ExitCode::Failure,
       good,
       "lectorel-convert: cannot convert " + path("notes.doc") + ": not a text file\n"},
      {"unwritable page",
       {"good.txt", "taken.txt"},
       ExitCode::Failure,
       good,
       "lectorel-convert: cannot write " + path("taken.htm") + ": Is a directory\n"},
      {"two inputs, one page name",
       {"good.txt", "good.rtf"},
       ExitCode::Failure,
       good,
       "lectorel-convert: cannot write " + path("good.htm") + ": already the page of " + path("good.txt") +
           "\n"},
      {"refused and unreadable",
       {"foreign.htm", "missing.rtf", "good.rtf"},
       ExitCode::Failure,
       rtf,
       refused + "lectorel-convert: cannot read " + path("missing.rtf") + ": No such file or directory\n"},
  };
  for (const auto& c : cases) {
    // good.htm is removed before each case, so that its existence afterwards tells about this run
    // and not an earlier one.
    fs::remove(path("good.htm"));
    std::vector<std::string> args = {"page"};
    for (const auto& input : c.inputs) args.push_back(path(input));
    const ToolRun r = run(args);
    EXPECT_EQ(r.code, c.code) << c.name;
    EXPECT_EQ(r.out, c.out) << c.name;
    EXPECT_EQ(r.err, c.err) << c.name;
    EXPECT_EQ(fs::exists(path("good.htm")), !c.out.empty()) << c.name;
  }
  // Nothing else appeared: no half-written page, no temporary file, and the
  // refused page is left as it was.
  EXPECT_EQ(names(), (std::vector<std::string>{"empty.htm", "foreign.htm", "good.htm", "good.rtf", "good.txt",
                                               "notes.doc", "taken.htm", "taken.txt"}));
  // The failed write must leave the folder in its way untouched, with nothing placed inside it.
  EXPECT_TRUE(fs::is_empty(dir_ / "taken.htm"));
  EXPECT_EQ(bytesOf("foreign.htm"), data("cli", "not-a-page.htm"));
}

TEST_F(PageCommand, SamePageTwiceIsRefusedHoweverSpelt) {
  put("a.txt", "first");
  put("a.RTF", "{\\rtf1 second}");
  fs::create_directories(dir_ / "sub");
  // sub has to exist for this path to resolve to a.txt. As plain text the two spellings differ, so
  // the second input is caught only if the run compares where the pages really lie.
  const std::string spelt = (dir_ / "sub" / ".." / "a.txt").string();
  const ToolRun r = run({"page", path("a.txt"), spelt, path("a.RTF")});
  EXPECT_EQ(r.code, ExitCode::Failure);
  // Of three inputs leading to a.htm only the first is written. The refusals name that first input
  // as the owner of the page, while the refused page is named in the spelling the user gave.
  EXPECT_EQ(r.out, path("a.txt") + " -> " + path("a.htm") + "\n");
  EXPECT_NE(bytesOf("a.htm").find("first"), std::string::npos);
  EXPECT_NE(r.err.find("already the page of " + path("a.txt") + "\n"), std::string::npos);
  EXPECT_NE(r.err.find("cannot write " + (dir_ / "sub" / ".." / "a.htm").string()), std::string::npos);
}

TEST_F(PageCommand, UsageErrors) {
  // A folder option alone still leaves the command without an input. The job count must be a whole
  // number from 1 up, with nothing after it, so 0, two, 4x and -1 are refused alike. The export
  // rows show that options of page are not accepted there.
  const std::vector<std::string> cases[] = {
      {"page"},
      {"page", "-d"},
      {"page", "a.txt", "-d"},
      {"page", "-d", "."},
      {"page", "a.txt", "--background", "1,2"},
      {"page", "a.txt", "-x"},
      {"export", "a.rtf", "b.htm", "-d", "."},
      {"export", "a.rtf", "b.htm", "--classic"},
      {"page", "a.txt", "--smartphone", "--classic"},
      {"page", "a.txt", "-j"},
      {"page", "a.txt", "-j", "0"},
      {"page", "a.txt", "-j", "two"},
      {"page", "a.txt", "-j4x"},
      {"book", "a.txt", "--fb2", "-j", "-1"},
      {"export", "a.rtf", "b.htm", "-j", "2"},
  };
  for (const auto& args : cases) {
    const ToolRun r = run(args);
    EXPECT_EQ(r.code, ExitCode::Failure) << args.size();
    EXPECT_NE(r.err.find("usage: lectorel-convert"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

// A file the reader had to mend still gives its page and the same exit code, with
// one line on what was mended.
TEST_F(PageCommand, SaysWhichFilesNeededRepair) {
  put("sound.rtf", data("convert", "example.rtf"));
  // The first closing brace ends a group that was never opened, zz is no hex number, and the last
  // group is still open when the file ends: one repair of each kind. The bytes lack an RTF header,
  // so it is the name that makes this file RTF.
  put("torn.rtf", "a}b\\'zz{\\b c");
  // The same kind of stray braces in a plain text are just characters and must bring no repair
  // line.
  put("story.txt", "a}b{");
  const ToolRun r = run({"page", path("sound.rtf"), path("torn.rtf"), path("story.txt")});
  EXPECT_EQ(r.code, ExitCode::Ok);
  EXPECT_EQ(r.err, "lectorel-convert: repaired " + path("torn.rtf") +
                       ": 1 unbalanced brace, 1 invalid hex escape, a file cut short\n");
  EXPECT_TRUE(fs::exists(path("torn.htm")));
}

TEST(PageRepairs, DescribedForAPerson) {
  // Fields not named in a row keep their defaults, and a count of zero is left out of the text.
  // Parts come in a fixed order, joined by commas, with the singular for 1 and the plural above
  // it; cutShort is a flag and gets no number.
  const std::pair<rtf::RtfRepairs, const char*> cases[] = {
      {{}, ""},
      {{.unbalancedBraces = 1}, "1 unbalanced brace"},
      {{.unbalancedBraces = 2, .tooDeepGroups = 1}, "2 unbalanced braces, 1 group nested too deep"},
      {{.tooDeepGroups = 3, .invalidHexEscapes = 1}, "3 groups nested too deep, 1 invalid hex escape"},
      {{.invalidHexEscapes = 2, .cutShort = true}, "2 invalid hex escapes, a file cut short"},
      {{.cutShort = true}, "a file cut short"},
  };
  for (const auto& [repairs, text] : cases) EXPECT_EQ(cli::describeRepairs(repairs), text);
}

TEST_F(PageCommand, HelpExplainsIt) {
  const ToolRun r = run({"--help"});
  EXPECT_NE(r.out.find("page IN... [-d DIR] [-j N] [--background R,G,B] [--smartphone|--classic]"),
            std::string::npos);
  EXPECT_NE(r.out.find("export IN.rtf OUT.htm [--background R,G,B] [--smartphone]"), std::string::npos);
}

// Digits or a space at the start of a page's block once joined the colour
// selector of the import; they and the colour must come through the reader.
TEST(PageImport, LeadingDigitsAndSpacesSurviveTheReader) {
  const std::pair<std::string, std::u16string> cases[] = {
      {"2026 год", u"2026 год"}, {"0", u"0"}, {" отступ", u" отступ"}, {"  7", u"  7"}, {"a1", u"a1"},
  };
  for (const auto& [block, text] : cases) {
    const std::string page = "<html>Lectorel<body text=\"#800000\" bgcolor=\"#D4D0C8\" >\r\n<pre>" + block +
                             "</pre></body></html>";
    const auto imported = phonepage::importPage(page, Settings{});
    ASSERT_TRUE(imported.has_value()) << block;
    const doc::Document& doc = imported->document;
    ASSERT_EQ(doc.paragraphs.size(), 1u) << block;
    const auto& runs = doc.paragraphs[0].runs;
    // One run in one paragraph means that the leading characters were neither split off nor
    // formatted apart from the rest.
    ASSERT_EQ(runs.size(), 1u) << block;
    EXPECT_TRUE(runs[0].text == text) << block;
    // The page's 800000 is hexadecimal, so red is 128 and the other two are 0.
    EXPECT_EQ(runs[0].format.color, (doc::Color{128, 0, 0})) << block;
  }
}

// The built program, for its statuses as a shell sees them.
constexpr auto& shell = lectorel::testing::shellStatus;

TEST_F(PageCommand, ProgramExitStatuses) {
  const std::string tool = LECTOREL_CONVERT_TOOL;
  // Both streams go to files in the test's folder, where the output line can be read back after
  // the program has ended.
  const std::string quiet = " >" + path("stdout") + " 2>" + path("stderr");
  put("a.txt", data("cli", "story.txt"));
  put("b.htm", data("cli", "not-a-page.htm"));
  EXPECT_EQ(shell(tool + " page " + path("a.txt") + quiet), 0);
  EXPECT_EQ(bytesOf("stdout"), path("a.txt") + " -> " + path("a.htm") + "\n");
  EXPECT_TRUE(lectorel::testing::matchesGolden(bytesOf("a.htm"), "cli/story.htm"));
  // A refused page gives status 3. An input that doesn't exist and a command without inputs both
  // give 2, so a shell can tell a foreign page from other failures but not those two from each
  // other.
  EXPECT_EQ(shell(tool + " page " + path("a.txt") + " " + path("b.htm") + quiet), 3);
  EXPECT_EQ(shell(tool + " page " + path("a.txt") + " " + path("c.txt") + quiet), 2);
  EXPECT_EQ(shell(tool + " page" + quiet), 2);
}

// A page keeps a plain text's lines unless told to reflow them; an RTF file is never reflowed.
TEST_F(PageCommand, ReflowGivesAPlainTextItsStructure) {
  const std::string wrapped = lectorel::testing::testData("structure/indented.txt");
  put("lines.txt", wrapped);
  put("reflowed.txt", wrapped);
  // The RTF is made from the same wrapped text, with its line ends kept. If reflowing touched RTF
  // files, typed.htm would show the joined line just as reflowed.htm does.
  put("typed.rtf", rtf::writeRtf(rtf::readPlainText(wrapped, doc::CharFormat{})));
  const ToolRun plain = run({"page", path("lines.txt")});
  EXPECT_EQ(plain.code, ExitCode::Ok) << plain.err;
  const ToolRun reflowed = run({"page", "--reflow", path("reflowed.txt"), path("typed.rtf")});
  EXPECT_EQ(reflowed.code, ExitCode::Ok) << reflowed.err;
  EXPECT_NE(bytesOf("lines.htm").find("при графе\r\nМинихе"), std::string::npos);
  EXPECT_NE(bytesOf("typed.htm").find("при графе\r\nМинихе"), std::string::npos);
  const std::string page = bytesOf("reflowed.htm");
  // The line end between the two words has become a space, and the chapter title is set large, so
  // reflowing finds headings as well as joining lines.
  EXPECT_NE(page.find("при графе Минихе"), std::string::npos);
  EXPECT_NE(page.find("<big>ГЛАВА I"), std::string::npos) << page;
}

}  // namespace

// One input's page staged and committed, as a run of the tool with one input writes it.
cli::PageFileResult convertToPage(const std::string& input, const std::optional<std::string>& folder,
                                  const Settings& settings, std::optional<phonepage::PageKind> told = std::nullopt) {
  // When stagePage leaves nothing staged, its outcome passes through unchanged. Otherwise the
  // commit decides: its status replaces the earlier one, and a failure turns the outcome into
  // WriteFailed while repairs and notices stay as they were. The staged write is dropped before
  // the result is handed back.
  cli::PageFileResult result = cli::stagePage(input, folder, settings, told);
  if (result.staged) {
    result.status = result.staged->commit();
    if (!result.status) result.outcome = cli::PageOutcome::WriteFailed;
    result.staged.reset();
  }
  return result;
}

// An RTF's page is written as its paragraphs are read; it must be the page of its document in
// every byte, with the same repairs, for every RTF the suites hold and for torn ones.
class RtfPages : public PageCommand {
protected:
  static std::vector<std::string> rtfInputs() {
    // The written-out inputs are the torn text, the smallest group, an empty file, a group left
    // open at the end and one closing brace too many. The test data then adds every .rtf file
    // below its root.
    std::vector<std::string> inputs = {"a}b\\'zz{\\b c", "{\\rtf1}", "", "{\\rtf1 {\\b x",
                                       "{\\rtf1 a\\'e0}}"};
    for (const auto& entry : fs::recursive_directory_iterator(lectorel::testing::testDataPath("")))
      if (entry.is_regular_file() && entry.path().extension() == ".rtf")
        inputs.push_back(lectorel::testing::readBytes(entry.path()));
    return inputs;
  }
  static Settings withBackground() {
    Settings settings;
    settings.pageBackground = Rgb{0, 128, 255};
    return settings;
  }
};

TEST_F(RtfPages, StreamedPageIsTheDocumentsPage) {
  const std::optional<phonepage::PageKind> kinds[] = {std::nullopt, phonepage::PageKind::Classic,
                                                      phonepage::PageKind::Smartphone};
  const Settings settingsTold[] = {Settings{}, withBackground()};
  const std::vector<std::string> inputs = rtfInputs();
  // Five inputs are written out in rtfInputs, so more than 20 in all means that at least 16 files
  // were found; a wrong data folder fails here instead of quietly shrinking the test.
  ASSERT_GT(inputs.size(), 20u);
  std::size_t repaired = 0;
  for (const std::string& bytes : inputs) {
    // A name that says RTF, and one that says nothing where the bytes tell RTF.
    for (const char* name : {"in.rtf", "in.txt"}) {
      // Under a .txt name only the opening bytes can mark a file as RTF. Inputs that don't begin
      // with them, such as the torn text or the empty one, are tried under the .rtf name alone.
      if (std::string_view(name) == "in.txt" && !bytes.starts_with("{\\rtf")) continue;
      put(name, bytes);
      ASSERT_TRUE(readers::readsAsRtf(path(name), bytes)) << name;
      for (const Settings& settings : settingsTold) {
        const readers::ReadOutcome read = cli::documentOfInput(path(name), bytes, settings);
        // This refers into read, which has to stay alive for the whole loop. If the input gave an
        // error instead of a document, std::get would throw and fail the test.
        const auto& document = std::get<readers::ReadResult>(read);
        for (const auto& told : kinds) {
          // Each input runs through two settings and three kinds, and each of these six is
          // converted twice: first with the folder missing, to see the failure, then with it made.
          // Removing the folder at the end of the round brings back the missing state for the next
          // one.
          const cli::PageFileResult r = convertToPage(path(name), path("pages"), settings, told);
          ASSERT_EQ(r.outcome, cli::PageOutcome::WriteFailed) << "the folder is made below";
          fs::create_directory(path("pages"));
          const cli::PageFileResult written = convertToPage(path(name), path("pages"), settings, told);
          ASSERT_EQ(written.outcome, cli::PageOutcome::Written) << written.status.reason;
          EXPECT_EQ(written.page, path("pages/in.htm"));
          EXPECT_EQ(readWholeFile(written.page).bytes, cli::pageOfInput(document, settings, told, true))
              << bytes.substr(0, 60);
          EXPECT_EQ(written.repairs, document.repairs) << bytes.substr(0, 60);
          EXPECT_EQ(r.repairs, document.repairs) << "a page that cannot be written still tells its repairs";
          EXPECT_EQ(written.notices, document.notices);
          repaired += document.repairs.any() ? 1 : 0;
          fs::remove_all(path("pages"));
        }
      }
      fs::remove(path(name));
    }
  }
  // Shows that the comparisons of repairs above weren't all between empty ones.
  EXPECT_GT(repaired, 0u);
}

TEST_F(RtfPages, WriteFailureIsTheDocumentRoutes) {
  put("torn.rtf", "a}b\\'zz{\\b c");
  const cli::PageFileResult r = convertToPage(path("torn.rtf"), path("missing"), Settings{});
  // The expected error comes from a plain write into the same missing folder, so the test doesn't
  // depend on the system's wording of the reason.
  const files::FileStatus expected = writeFileAtomically(path("missing/torn.htm"), "x");
  EXPECT_EQ(r.outcome, cli::PageOutcome::WriteFailed);
  EXPECT_EQ(r.status.path, expected.path);
  EXPECT_EQ(r.status.reason, expected.reason);
  // The file was read before the write failed, so its repairs must still be reported.
  EXPECT_TRUE(r.repairs.any());
  EXPECT_EQ(names(), std::vector<std::string>{"torn.rtf"}) << "no temporary file is left";
}

// RTF under a page's name would be replaced by its own page: refused, as the document route refuses it.
TEST_F(RtfPages, AnRtfNamedAsItsPageIsRefused) {
  const std::string rtf = data("convert", "example.rtf");
  put("story.htm", rtf);
  // The name says page but the bytes say RTF, and the bytes win. Without a folder the page's place
  // would be story.htm itself, so writing it would destroy the source.
  ASSERT_TRUE(readers::readsAsRtf(path("story.htm"), rtf));
  const cli::PageFileResult r = convertToPage(path("story.htm"), std::nullopt, Settings{});
  EXPECT_EQ(r.outcome, cli::PageOutcome::Refused);
  EXPECT_EQ(r.refusal, readers::ReadError::NotAPage);
  // On a refusal the status carries the path of the input, since there is no page to name.
  EXPECT_EQ(r.status.path, path("story.htm"));
  EXPECT_EQ(bytesOf("story.htm"), rtf);
  EXPECT_EQ(names(), std::vector<std::string>{"story.htm"});
}

// Through the tool with its options: the lines, the messages, the status and the pages as the
// document route gives them.
TEST_F(RtfPages, TheToolWritesTheDocumentsPagesWithItsOptions) {
  put("example.rtf", data("convert", "example.rtf"));
  put("groups.rtf", data("convert", "groups.rtf"));
  put("torn.rtf", "a}b\\'zz{\\b c");
  fs::create_directory(path("pages"));
  // The background and kind given here must match withBackground and the Smartphone kind used for
  // the expected pages below; change one and the other has to follow.
  const ToolRun r = run({"page", "--smartphone", "--background", "0,128,255", "-d", path("pages"),
                         path("example.rtf"), path("groups.rtf"), path("torn.rtf")});
  EXPECT_EQ(r.code, ExitCode::Ok);
  EXPECT_EQ(r.out, path("example.rtf") + " -> " + path("pages/example.htm") + "\n" + path("groups.rtf") +
                       " -> " + path("pages/groups.htm") + "\n" + path("torn.rtf") + " -> " +
                       path("pages/torn.htm") + "\n");
  EXPECT_EQ(r.err, "lectorel-convert: repaired " + path("torn.rtf") +
                       ": 1 unbalanced brace, 1 invalid hex escape, a file cut short\n");
  for (const char* name : {"example", "groups", "torn"}) {
    const std::string input = path(std::string(name) + ".rtf");
    // The expected value is an optional, so an input that gives no page at all makes the
    // comparison fail rather than pass.
    EXPECT_EQ(bytesOf("pages/" + std::string(name) + ".htm"),
              cli::pageForInput(input, readWholeFile(input).bytes, withBackground(),
                                phonepage::PageKind::Smartphone))
        << name;
  }
}
