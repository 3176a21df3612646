/*
 * Runs the converter's export, import, page and book commands on small inputs and checks the exit
 * code, the messages and the files left behind. Most tests pass an argument list through run() and
 * compare an ExitCode; one starts the built program through a shell and compares plain numbers.
 * Inputs are mostly written into the test's own temporary folder first, and results are compared
 * with golden files or with short texts. names() lists that folder, which lets the refusal tests
 * show that nothing was added to it.
 */
#include "converttool.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <filesystem>
#include <sstream>

#include "fileio.h"
#include "tempfolder.h"
#include "testdata.h"
#include "toolrun.h"

namespace {

using lectorel::testing::testData;

namespace fs = std::filesystem;
using cli::ExitCode;
using files::readWholeFile;
using files::writeFileAtomically;

// The path of a stored test file, for use in place. Not copying it leaves the temporary folder
// empty, so names() can show that a refused input produced nothing.
std::string cliData(const std::string& name) {
  return lectorel::testing::testDataPath("cli/" + name).string();
}

using lectorel::testing::ToolRun;

/// A fresh folder per test, removed afterwards.
class ConvertTool : public lectorel::testing::TempFolder {
protected:
  static ToolRun run(const std::vector<std::string>& args) { return lectorel::testing::runTool(args); }
};

TEST_F(ConvertTool, ExportWritesThePageByThePagePathRule) {
  ASSERT_TRUE(writeFileAtomically(path("in.rtf"), testData("convert/example.rtf")));
  // The output is asked for as out.txt but must appear as out.htm: the page rule replaces the
  // extension, and no file is left under the name asked for.
  const ToolRun r = run({"export", path("in.rtf"), path("out.txt")});
  EXPECT_EQ(r.code, ExitCode::Ok) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_TRUE(lectorel::testing::matchesGolden(readWholeFile(path("out.htm")).bytes, "convert/example.htm"));
  EXPECT_FALSE(fs::exists(path("out.txt")));
}

// RTF as Word and LibreOffice write it, formatting in groups: each format ends with its group,
// and `page` writes the same page.
TEST_F(ConvertTool, ExportKeepsFormattingInsideItsGroup) {
  ASSERT_TRUE(writeFileAtomically(path("in.rtf"), testData("convert/groups.rtf")));
  const ToolRun r = run({"export", path("in.rtf"), path("out.htm")});
  EXPECT_EQ(r.code, ExitCode::Ok) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_TRUE(lectorel::testing::matchesGolden(readWholeFile(path("out.htm")).bytes, "convert/groups.htm"));
  // page takes no output name: in.rtf becomes in.htm beside it, so it does not overwrite the
  // out.htm it is compared with.
  ASSERT_EQ(run({"page", path("in.rtf")}).code, ExitCode::Ok);
  EXPECT_EQ(readWholeFile(path("in.htm")).bytes, readWholeFile(path("out.htm")).bytes);
}

TEST_F(ConvertTool, ExportSmartphonePage) {
  ASSERT_TRUE(writeFileAtomically(path("in.rtf"), testData("convert/example.rtf")));
  const ToolRun r = run({"export", "--smartphone", path("in.rtf"), path("out.htm")});
  EXPECT_EQ(r.code, ExitCode::Ok) << r.err;
  EXPECT_TRUE(lectorel::testing::matchesGolden(readWholeFile(path("out.htm")).bytes,
                                               "convert/example.smartphone.htm"));
}

TEST_F(ConvertTool, ExportBackground) {
  ASSERT_TRUE(writeFileAtomically(path("in.rtf"), testData("convert/example.rtf")));
  // The value may follow as its own argument or after an equals sign. Both give the same colour in
  // hex: 0 is 00, 128 is 80 and 255 is FF.
  for (const auto& option : {std::vector<std::string>{"--background", "0,128,255"},
                             std::vector<std::string>{"--background=0,128,255"}}) {
    std::vector<std::string> args = {"export", path("in.rtf"), path("out.htm")};
    // The option goes after the file names here, while --smartphone above goes before them; both
    // places must work.
    args.insert(args.end(), option.begin(), option.end());
    ASSERT_EQ(run(args).code, ExitCode::Ok);
    EXPECT_NE(readWholeFile(path("out.htm")).bytes.find("bgcolor=\"#0080FF\""), std::string::npos);
  }
}

TEST_F(ConvertTool, ImportWritesRtfAndPrintsBackground) {
  ASSERT_TRUE(writeFileAtomically(path("in.htm"), testData("convert/example.htm")));
  const ToolRun r = run({"import", path("in.htm"), path("out.rtf")});
  EXPECT_EQ(r.code, ExitCode::Ok) << r.err;
  // The page's background comes out on stdout as decimal red,green,blue, separate from the RTF
  // file.
  EXPECT_EQ(r.out, "212,208,200\n");
  EXPECT_TRUE(
      lectorel::testing::matchesGolden(readWholeFile(path("out.rtf")).bytes, "convert/example.imported.rtf"));
}

TEST_F(ConvertTool, ImportPrintsNegativeComponents) {
  // This much is enough to be taken as a page: the run ends with Ok and not NotAPage.
  ASSERT_TRUE(writeFileAtomically(path("in.htm"),
                                  "Lectorel <body text=\"#000000\" bgcolor=\"#00ff00\" ><pre></pre>"));
  const ToolRun r = run({"import", path("in.htm"), path("out.rtf")});
  EXPECT_EQ(r.code, ExitCode::Ok);
  // A component can be printed below zero: #00ff00 is expected as 0,-17,0, so whatever reads this
  // line has to accept a minus sign.
  EXPECT_EQ(r.out, "0,-17,0\n");
}

TEST_F(ConvertTool, ImportRefusesOtherFilesAndWritesNothing) {
  const ToolRun r = run({"import", cliData("not-a-page.htm"), path("out.rtf")});
  // A file of the wrong kind has its own code, apart from Failure, so a caller can tell it from a
  // bad argument or an unreadable file. No background is printed for it either.
  EXPECT_EQ(r.code, ExitCode::NotAPage);
  EXPECT_EQ(r.err, "Это не формат Lectorel\n");
  EXPECT_EQ(r.out, "");
  EXPECT_TRUE(names().empty());
}

// The name only labels a failure; args go to the tool as they stand.
struct UsageCase {
  const char* name;
  std::vector<std::string> args;
};

TEST_F(ConvertTool, UsageErrors) {
  // The test creates none of the files named here, so the arguments must be rejected before any
  // file is opened; otherwise the message would be about reading and not the usage text. 256 is
  // one past the largest colour value, and 255 is accepted in ExportBackground.
  const UsageCase cases[] = {
      {"nothing", {}},
      {"unknown command", {"convert", "a", "b"}},
      {"missing output", {"export", "a.rtf"}},
      {"extra file", {"import", "a.htm", "b.rtf", "c"}},
      {"background on import", {"import", "a.htm", "b.rtf", "--background", "1,2,3"}},
      {"background without value", {"export", "a.rtf", "b.htm", "--background"}},
      {"background out of range", {"export", "a.rtf", "b.htm", "--background", "256,0,0"}},
      {"background not three numbers", {"export", "a.rtf", "b.htm", "--background", "1,2"}},
      {"background not numbers", {"export", "a.rtf", "b.htm", "--background", "a,b,c"}},
      {"unknown option", {"export", "-x", "a.rtf", "b.htm"}},
  };
  for (const auto& c : cases) {
    const ToolRun r = run(c.args);
    EXPECT_EQ(r.code, ExitCode::Failure) << c.name;
    EXPECT_NE(r.err.find("usage: lectorel-convert"), std::string::npos) << c.name;
  }
  EXPECT_TRUE(names().empty());
}

TEST_F(ConvertTool, HelpExplainsBothCommands) {
  const ToolRun r = run({"--help"});
  EXPECT_EQ(r.code, ExitCode::Ok);
  // Help that was asked for goes to stdout and counts as success, while the same usage after a
  // mistake goes to stderr with Failure.
  EXPECT_NE(r.out.find("export IN.rtf OUT.htm"), std::string::npos);
  EXPECT_NE(r.out.find("import IN.htm OUT.rtf"), std::string::npos);
  EXPECT_EQ(r.err, "");
}

TEST_F(ConvertTool, UnreadableInputNamesFileAndReason) {
  // Both commands must read their input before creating the output, so the folder stays empty
  // after either one.
  for (const char* command : {"export", "import"}) {
    const ToolRun r = run({command, path("missing"), path("out.x")});
    EXPECT_EQ(r.code, ExitCode::Failure) << command;
    EXPECT_EQ(r.err, "lectorel-convert: cannot read " + path("missing") + ": No such file or directory\n");
    EXPECT_TRUE(names().empty()) << command;
  }
}

// A parent that is a regular file stops the write even for root.
TEST_F(ConvertTool, FailedWriteLeavesNoPartialFileAndKeepsTheOldOne) {
  ASSERT_TRUE(writeFileAtomically(path("in.rtf"), testData("convert/example.rtf")));
  ASSERT_TRUE(writeFileAtomically(path("in.htm"), testData("convert/example.htm")));
  ASSERT_TRUE(writeFileAtomically(path("plain"), "old"));
  // Taken after the inputs are written, so that whatever appears later can be traced to the two
  // failing runs.
  const std::vector<std::string> before = names();

  const ToolRun exported = run({"export", path("in.rtf"), path("plain/out.htm")});
  EXPECT_EQ(exported.code, ExitCode::Failure);
  EXPECT_EQ(exported.err, "lectorel-convert: cannot write " + path("plain/out.htm") + ": Not a directory\n");

  // A folder standing at the output path is the second way to make a write fail: the path can be
  // reached, but a file cannot replace it.
  fs::create_directory(path("folder.rtf"));
  const ToolRun imported = run({"import", path("in.htm"), path("folder.rtf")});
  EXPECT_EQ(imported.code, ExitCode::Failure);
  EXPECT_NE(imported.err.find("cannot write " + path("folder.rtf") + ": Is a directory"), std::string::npos);
  // The background is not printed when the RTF could not be written, so a caller does not get a
  // colour for a file that does not exist.
  EXPECT_EQ(imported.out, "");

  // The expected list is the old one plus the folder this test made itself, sorted because names()
  // is compared as a whole. A leftover temporary file would show up as an additional name.
  std::vector<std::string> after = before;
  after.push_back("folder.rtf");
  std::sort(after.begin(), after.end());
  EXPECT_EQ(names(), after);
  EXPECT_TRUE(fs::is_empty(path("folder.rtf")));
  EXPECT_EQ(readWholeFile(path("plain")).bytes, "old");
}

// The built program itself, for its exit statuses as a shell sees them.
constexpr auto& shell = lectorel::testing::shellStatus;

TEST_F(ConvertTool, ProgramExitStatuses) {
  const std::string tool = LECTOREL_CONVERT_TOOL;
  // Each command overwrites both files, so what is read from them belongs to the last command run.
  // The checks of stdout and stderr below must stay right after the command they are about.
  const std::string quiet = " >" + path("stdout") + " 2>" + path("stderr");
  ASSERT_TRUE(writeFileAtomically(path("in.rtf"), testData("convert/example.rtf")));
  EXPECT_EQ(shell(tool + " --help" + quiet), 0);
  EXPECT_EQ(shell(tool + " export " + path("in.rtf") + " " + path("page.htm") + quiet), 0);
  EXPECT_TRUE(lectorel::testing::matchesGolden(readWholeFile(path("page.htm")).bytes, "convert/example.htm"));
  // Takes the page written by the export above as its input, so the two have to stay in this
  // order.
  EXPECT_EQ(shell(tool + " import " + path("page.htm") + " " + path("back.rtf") + quiet), 0);
  EXPECT_EQ(readWholeFile(path("stdout")).bytes, "212,208,200\n");
  // Status 2 covers a missing command, an unreadable input and a failed write; 3 is kept for an
  // input that is not a page.
  EXPECT_EQ(shell(tool + quiet), 2);
  EXPECT_EQ(shell(tool + " import " + path("nowhere.htm") + " " + path("x.rtf") + quiet), 2);
  EXPECT_EQ(shell(tool + " export " + path("in.rtf") + " " + path("in.rtf/x.htm") + quiet), 2);
  EXPECT_EQ(shell(tool + " import " + cliData("not-a-page.htm") + " " + path("x.rtf") + quiet), 3);
  EXPECT_EQ(readWholeFile(path("stderr")).bytes, "Это не формат Lectorel\n");
  EXPECT_FALSE(fs::exists(path("x.rtf")));
}

// The same short text in KOI8-R, CP866 and Notepad's «Юникод» gives the page its UTF-8 form gives.
TEST_F(ConvertTool, PageReadsEachCyrillicEncodingToTheSamePage) {
  const std::string utf8 = "Привет, мир!\r\nВторая строка\r\n";
  ASSERT_TRUE(writeFileAtomically(path("utf8.txt"), utf8));
  ASSERT_TRUE(writeFileAtomically(path("koi8.txt"),
                                  "\xF0\xD2\xC9\xD7\xC5\xD4, \xCD\xC9\xD2!\r\n"
                                  "\xF7\xD4\xCF\xD2\xC1\xD1 \xD3\xD4\xD2\xCF\xCB\xC1\r\n"));
  ASSERT_TRUE(writeFileAtomically(path("dos.txt"),
                                  "\x8F\xE0\xA8\xA2\xA5\xE2, \xAC\xA8\xE0!\r\n"
                                  "\x82\xE2\xAE\xE0\xA0\xEF \xE1\xE2\xE0\xAE\xAA\xA0\r\n"));
  // The byte order mark for little-endian UTF-16, so the loop puts the low byte of each unit
  // first: П, U+041F, becomes 1F 04.
  std::string notepad = "\xFF\xFE";
  for (const char16_t unit : std::u16string(u"Привет, мир!\r\nВторая строка\r\n")) {
    notepad += static_cast<char>(unit & 0xFF);
    notepad += static_cast<char>(unit >> 8);
  }
  ASSERT_TRUE(writeFileAtomically(path("notepad.txt"), notepad));
  // The same text without its two-byte mark, so the encoding has to be recognised from the
  // content.
  ASSERT_TRUE(writeFileAtomically(path("bare16.txt"), notepad.substr(2)));
  const ToolRun r = run(
      {"page", path("utf8.txt"), path("koi8.txt"), path("dos.txt"), path("notepad.txt"), path("bare16.txt")});
  EXPECT_EQ(r.code, ExitCode::Ok) << r.err;
  EXPECT_EQ(r.err, "");
  const std::string expected = readWholeFile(path("utf8.htm")).bytes;
  // Checks the reference page itself first; otherwise five pages that were wrong in the same way
  // would still agree.
  EXPECT_NE(expected.find("Привет, мир!\r\nВторая строка\r\n"), std::string::npos);
  for (const char* name : {"koi8.htm", "dos.htm", "notepad.htm", "bare16.htm"})
    EXPECT_EQ(readWholeFile(path(name)).bytes, expected) << name;
}

TEST_F(ConvertTool, EncodingOptionReadsEveryTextInTheEncodingNamed) {
  const std::string koi8 = "\xF0\xD2\xC9\xD7\xC5\xD4, \xCD\xC9\xD2!";
  ASSERT_TRUE(writeFileAtomically(path("a.txt"), koi8));
  // The option must win over recognition: byte F0 is П in KOI8-R but р in cp1251, so the bytes of
  // Привет have to come out as рТЙЧЕФ.
  ASSERT_EQ(run({"page", "--encoding", "cp1251", path("a.txt")}).code, ExitCode::Ok);
  EXPECT_NE(readWholeFile(path("a.htm")).bytes.find("рТЙЧЕФ, НЙТ!"), std::string::npos);
  // The name is accepted in capitals and without its hyphen, as KOI8R here and koi8-r below. This
  // run replaces the a.htm of the one before.
  ASSERT_EQ(run({"page", "--encoding=KOI8R", path("a.txt")}).code, ExitCode::Ok);
  EXPECT_NE(readWholeFile(path("a.htm")).bytes.find("Привет, мир!"), std::string::npos);
  ASSERT_EQ(run({"book", "--fb2", "--encoding", "koi8-r", path("a.txt")}).code, ExitCode::Ok);
  EXPECT_NE(readWholeFile(path("a.fb2")).bytes.find("Привет, мир!"), std::string::npos);

  // Two unknown encoding names and an option with its value missing are all usage errors, for page
  // and book alike.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"page", "--encoding", "koi7", path("a.txt")},
        std::vector<std::string>{"book", "--epub", "--encoding", "latin1", path("a.txt")},
        std::vector<std::string>{"page", path("a.txt"), "--encoding"}}) {
    const ToolRun bad = run(args);
    EXPECT_EQ(bad.code, ExitCode::Failure);
    EXPECT_NE(bad.err.find("usage:"), std::string::npos) << bad.err;
  }
}

// A program or a text with a NUL is refused with a line of its own, and the next input still converts.
TEST_F(ConvertTool, PageAndBookRefuseWhatIsNoText) {
  std::string withNul(200, 'a');
  withNul[100] = '\0';
  ASSERT_TRUE(writeFileAtomically(path("nul.txt"), withNul));
  // The literal is split because E would otherwise be read as another hex digit of \x7F. The
  // length is given, 1 + 3 + 3 + 3 = 10, because a plain C string would stop at the first NUL.
  ASSERT_TRUE(writeFileAtomically(path("elf.txt"), std::string("\x7F"
                                                               "ELF\x02\x01\x01\0\0\0",
                                                               10)));
  ASSERT_TRUE(writeFileAtomically(path("fine.txt"), "fine"));
  for (const char* command : {"page", "book"}) {
    // The good file comes last, so its line in the output shows that the run went on past both
    // refusals.
    std::vector<std::string> args = {command, path("nul.txt"), path("elf.txt"), path("fine.txt")};
    // book is given an output format here, while page needs none.
    if (std::string_view(command) == "book") args.push_back("--fb2");
    const ToolRun r = run(args);
    // One refused input is enough for Failure, even though fine.txt was converted.
    EXPECT_EQ(r.code, ExitCode::Failure);
    EXPECT_EQ(r.err, "lectorel-convert: cannot convert " + path("nul.txt") + ": not a text file\n" +
                         "lectorel-convert: cannot convert " + path("elf.txt") + ": not a text file\n");
    EXPECT_NE(r.out.find("fine.txt -> "), std::string::npos) << r.out;
  }
  EXPECT_FALSE(fs::exists(path("nul.htm")));
  EXPECT_FALSE(fs::exists(path("elf.fb2")));
}

}  // namespace
