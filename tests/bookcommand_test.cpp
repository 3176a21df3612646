/*
 * Runs the book command on files in a temporary folder and reads back the books it writes. A test
 * puts its input there, calls the command through runTool or starts the built program through a
 * shell, then checks the exit code, the report on standard output, the errors and the bytes of the
 * book. The fixture fixes the date by SOURCE_DATE_EPOCH, which is what makes dates in the books
 * predictable and repeated runs comparable.
 */
#include "bookcommand.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "epubentries.h"
#include "fileio.h"
#include "plaintextreader.h"
#include "rtfwriter.h"
#include "shellstatus.h"
#include "tempfolder.h"
#include "testdata.h"
#include "toolrun.h"

namespace {

using cli::ExitCode;
using files::readWholeFile;
using files::writeFileAtomically;

class BookCommand : public lectorel::testing::TempFolder {
protected:
  // The base class comes first, as it provides the folder. The epoch set here is the start of 1
  // March 2024, the date the tests expect in a book.
  void SetUp() override {
    TempFolder::SetUp();
    ::setenv("SOURCE_DATE_EPOCH", "1709251200", 1);
  }
  // The variable belongs to the whole process, so it is removed before the next test can inherit
  // it.
  void TearDown() override {
    ::unsetenv("SOURCE_DATE_EPOCH");
    TempFolder::TearDown();
  }
  // ASSERT_TRUE needs a function returning void and leaves just this helper: after a failed put
  // the test itself goes on, with the file's name in the message.
  void put(const std::string& name, const std::string& bytes) const {
    ASSERT_TRUE(writeFileAtomically(path(name), bytes)) << name;
  }
  std::string bytesOf(const std::string& name) const { return readWholeFile(path(name)).bytes; }
  static lectorel::testing::ToolRun run(const std::vector<std::string>& args) {
    return lectorel::testing::runTool(args);
  }
};

TEST_F(BookCommand, EachKindOfInputGivesItsBookBesideIt) {
  // The line end after the last line opens one more, empty paragraph, which the book shows as an
  // empty-line element after the two paragraphs.
  put("plain.txt", "Первая строка\r\nвторая\r\n");
  put("story.rtf", lectorel::testing::testData("book/story.rtf"));
  put("page.htm", lectorel::testing::testData("cli/story.htm"));
  const auto fb2 = run({"book", path("plain.txt"), path("story.rtf"), path("page.htm"), "--fb2"});
  EXPECT_EQ(fb2.code, ExitCode::Ok) << fb2.err;
  // The report has one line for each book, in the order the inputs were given.
  EXPECT_EQ(fb2.out, path("plain.txt") + " -> " + path("plain.fb2") + "\n" + path("story.rtf") + " -> " +
                         path("story.fb2") + "\n" + path("page.htm") + " -> " + path("page.fb2") + "\n");
  EXPECT_NE(bytesOf("plain.fb2").find("<book-title>plain</book-title>"), std::string::npos);
  EXPECT_NE(bytesOf("plain.fb2").find("<p>Первая строка</p>\n<p>вторая</p>\n<empty-line/>"),
            std::string::npos);
  EXPECT_NE(bytesOf("story.fb2").find("<title>\n<p>Глава вторая</p>\n</title>"), std::string::npos);
  EXPECT_NE(bytesOf("page.fb2").find("<date value=\"2024-03-01\">"), std::string::npos);

  const auto epub = run({"book", "--epub", path("story.rtf")});
  EXPECT_EQ(epub.code, ExitCode::Ok) << epub.err;
  const auto entries = lectorel::testing::zipEntries(bytesOf("story.epub"));
  ASSERT_TRUE(entries);
  // The EPUB container format requires mimetype to be the first entry. The chapters come last, so
  // the final entry also tells that the story was split into two.
  EXPECT_EQ(entries->front().name, "mimetype");
  EXPECT_EQ(entries->back().name, "EPUB/chapter-002.xhtml");
}

TEST_F(BookCommand, DetailsReachTheBookAndTheSameInputGivesTheSameBytes) {
  put("story.rtf", lectorel::testing::testData("book/story.rtf"));
  // The ampersand in the title checks the escaping: it has to reach the book as &amp;.
  const std::vector<std::string> args = {"book",         path("story.rtf"), "--fb2",        "--title",
                                         "Ёлки & палки", "--author",        "Анна Петрова", "--lang",
                                         "en",           "--genre",         "prose_classic"};
  ASSERT_EQ(run(args).code, ExitCode::Ok);
  const std::string first = bytesOf("story.fb2");
  for (const char* part : {"<book-title>Ёлки &amp; палки</book-title>",
                           "<first-name>Анна</first-name><last-name>Петрова</last-name>", "<lang>en</lang>",
                           "<genre>prose_classic</genre>"}) {
    EXPECT_NE(first.find(part), std::string::npos) << part;
  }
  // The second run finds the first book in place and must still succeed. Equal bytes rest on the
  // fixed date and on an identifier that follows from the contents, not from chance.
  ASSERT_EQ(run(args).code, ExitCode::Ok);
  EXPECT_EQ(bytesOf("story.fb2"), first);
}

// A title or an author with characters XML cannot carry, typed on the command line, still
// gives a book the FictionBook schema takes: the characters are left out.
TEST_F(BookCommand, DetailsWithControlCharactersGiveAValidBook) {
  put("a.txt", "Текст\r\n");
  // The shell's printf makes the control characters from octal escapes: \\002 in the literal
  // reaches it as \002, and \033 is the escape character 1B. The bytes thus travel through a real
  // command line.
  const std::string tool = LECTOREL_CONVERT_TOOL;
  // The output goes to files in the test's folder, so that bytesOf("stderr") can explain a
  // failure.
  const std::string quiet = " >" + path("stdout") + " 2>" + path("stderr");
  ASSERT_EQ(lectorel::testing::shellStatus(tool + " book --fb2 --title \"$(printf 'a\\002b')\" --author " +
                                           "\"$(printf '\\033Анна \\001Петрова')\" " + path("a.txt") + quiet),
            0)
      << bytesOf("stderr");
  const std::string fb2 = bytesOf("a.fb2");
  EXPECT_NE(fb2.find("<book-title>ab</book-title>"), std::string::npos) << fb2;
  EXPECT_NE(fb2.find("<first-name>Анна</first-name><last-name>Петрова</last-name>"), std::string::npos)
      << fb2;
  // The checks on the text of the book have run by now; without xmllint just the schema check is
  // left out and the test is reported as skipped.
  if (lectorel::testing::shellStatus("command -v xmllint >/dev/null") != 0) {
    GTEST_SKIP() << "no xmllint to check the book against the FictionBook schema";
  }
  const std::string schema = lectorel::testing::testDataPath("fb2-schema/FictionBook.xsd").string();
  EXPECT_EQ(
      lectorel::testing::shellStatus("xmllint --noout --schema '" + schema + "' " + path("a.fb2") + quiet), 0)
      << bytesOf("stderr");
}

// A language with a variant subtag, as BCP 47 has them, is a language the books carry.
TEST_F(BookCommand, ALanguageWithAVariant) {
  put("a.txt", "Text\r\n");
  const auto r = run({"book", path("a.txt"), "--fb2", "--lang", "ca-ES-valencia"});
  EXPECT_EQ(r.code, ExitCode::Ok) << r.err;
  EXPECT_NE(bytesOf("a.fb2").find("<lang>ca-ES-valencia</lang>"), std::string::npos);
  const auto epub = run({"book", path("a.txt"), "--epub", "--lang", "ca-ES-valencia"});
  EXPECT_EQ(epub.code, ExitCode::Ok) << epub.err;
  const auto entries = lectorel::testing::zipEntries(bytesOf("a.epub"));
  ASSERT_TRUE(entries);
  // The third entry is the package document, which states the language. at() throws if there are
  // fewer entries, so no size check is needed before it.
  EXPECT_NE(entries->at(2).bytes.find("<dc:language>ca-ES-valencia</dc:language>"), std::string::npos);
}

TEST_F(BookCommand, IntoAFolder) {
  put("story.rtf", lectorel::testing::testData("book/story.rtf"));
  // The folder has to exist beforehand: a missing one is refused, as the -d row of UsageErrors
  // shows.
  std::filesystem::create_directory(path("books"));
  const auto r = run({"book", path("story.rtf"), "-d", path("books"), "--epub"});
  EXPECT_EQ(r.code, ExitCode::Ok) << r.err;
  EXPECT_EQ(r.out, path("story.rtf") + " -> " + path("books") + "/story.epub\n");
  EXPECT_FALSE(bytesOf("books/story.epub").empty());
}

TEST_F(BookCommand, UsageErrors) {
  // The input exists, so a row fails because of its options and not for want of a file.
  put("a.txt", "a");
  // Each row pairs the arguments with a part of the expected message; it is looked up inside the
  // error output, which may hold more.
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"book", path("a.txt")}, "book needs --fb2 or --epub"},
      {{"book", path("a.txt"), "--fb2", "--epub"}, "--fb2 and --epub exclude each other"},
      {{"book", "--fb2"}, "expected at least one file name"},
      {{"book", path("a.txt"), "--fb2", "--title"}, "--title needs a value"},
      {{"book", path("a.txt"), "--fb2", "--background", "1,2,3"}, "unknown option --background"},
      {{"book", path("a.txt"), "--fb2", "-d", path("none")}, "cannot write into"},
      {{"book", path("a.txt"), "--fb2", "--genre", "novel"}, "unknown genre novel"},
      {{"book", path("a.txt"), "--epub", "--lang", "русский"}, "--lang needs a language tag"},
  };
  for (const auto& [args, message] : cases) {
    const auto r = run(args);
    EXPECT_EQ(r.code, ExitCode::Failure) << message;
    EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty());
  }
  // The input is still the one name in the folder: no row wrote a book, and the folder "none" was
  // not created.
  EXPECT_EQ(names(), std::vector<std::string>{"a.txt"});
}

TEST_F(BookCommand, GoesOnPastFailuresAndReportsEach) {
  put("a.txt", "a");
  // a.txt and a.rtf would both become a.fb2. The first in the arguments gets the name, and the
  // second is refused rather than overwriting the fresh book.
  put("a.rtf", "{\\rtf1 b}");
  put("not.htm", lectorel::testing::testData("cli/not-a-page.htm"));
  // The length is given because the text holds zero bytes, at which a plain C string would end.
  // The literal is split so that the escape does not take in the E.
  put("c.doc", std::string("\x7F" "ELF\x02\x01\x01\0\0\0", 10));  // a program, no text
  // Another program's web page is a text like any other: it becomes a book beside it.
  const auto webPage = run({"book", path("not.htm"), "--fb2"});
  EXPECT_EQ(webPage.code, ExitCode::Ok) << webPage.err;
  EXPECT_EQ(webPage.out, path("not.htm") + " -> " + path("not.fb2") + "\n");
  const auto failed =
      run({"book", path("a.txt"), path("a.rtf"), path("missing.txt"), path("c.doc"), "--fb2"});
  // One failed input is enough for the failing exit code, though the book of a.txt was written and
  // reported.
  EXPECT_EQ(failed.code, ExitCode::Failure);
  EXPECT_EQ(failed.out, path("a.txt") + " -> " + path("a.fb2") + "\n");
  EXPECT_NE(failed.err.find("cannot write " + path("a.fb2") + ": already the book of " + path("a.txt")),
            std::string::npos);
  EXPECT_NE(failed.err.find("cannot read " + path("missing.txt") + ": No such file or directory"),
            std::string::npos);
  EXPECT_NE(failed.err.find("cannot convert " + path("c.doc") + ": not a text file"),
            std::string::npos);
}

TEST_F(BookCommand, ProgramExitStatuses) {
  const std::string tool = LECTOREL_CONVERT_TOOL;
  const std::string quiet = " >" + path("stdout") + " 2>" + path("stderr");
  put("a.txt", "a");
  put("b.htm", lectorel::testing::testData("cli/not-a-page.htm"));
  EXPECT_EQ(lectorel::testing::shellStatus(tool + " book --epub " + path("a.txt") + quiet), 0);
  EXPECT_EQ(bytesOf("stdout"), path("a.txt") + " -> " + path("a.epub") + "\n");
  EXPECT_EQ(lectorel::testing::shellStatus(tool + " book --fb2 " + path("b.htm") + quiet), 0);
  // Naming no format is the mistake that gives ExitCode::Failure in UsageErrors; the process shows
  // it as status 2.
  EXPECT_EQ(lectorel::testing::shellStatus(tool + " book " + path("a.txt") + quiet), 2);
}

// A wrapped text gets its paragraphs and chapters unless told to keep its lines; RTF never does.
TEST_F(BookCommand, APlainTextIsGivenItsStructureUnlessItsLinesAreKept) {
  const std::string wrapped = lectorel::testing::testData("structure/indented.txt");
  put("novel.txt", wrapped);
  put("lines.txt", wrapped);
  // The same lines go into an RTF file, one paragraph each, so that the two inputs differ in their
  // kind and not in their text.
  put("typed.rtf", rtf::writeRtf(rtf::readPlainText(wrapped, doc::CharFormat{})));
  const auto structured = run({"book", "--fb2", path("novel.txt")});
  EXPECT_EQ(structured.code, ExitCode::Ok) << structured.err;
  const std::string novel = bytesOf("novel.fb2");
  EXPECT_NE(novel.find("<book-title>novel</book-title>"), std::string::npos);
  // The heading's two lines become two paragraphs of one title. As it names a chapter, the book is
  // called after the file.
  EXPECT_NE(novel.find("<title>\n<p>ГЛАВА I</p>\n<p>СЕРЖАНТ ГВАРДИИ</p>\n</title>"), std::string::npos)
      << novel;
  // In the input a line ends between графе and Минихе; finding them on one line proves that the
  // wrapped lines were joined.
  EXPECT_NE(novel.find("при графе Минихе и вышел"), std::string::npos);

  const auto kept = run({"book", "--fb2", "--keep-lines", path("lines.txt"), path("typed.rtf")});
  EXPECT_EQ(kept.code, ExitCode::Ok) << kept.err;
  for (const std::string book : {"lines.fb2", "typed.fb2"}) {
    const std::string bytes = bytesOf(book);
    EXPECT_EQ(bytes.find("<section>\n<title>"), std::string::npos) << book;
    EXPECT_NE(bytes.find("при графе</p>\n<p>Минихе"), std::string::npos) << book;
  }
  // Without the option the RTF still keeps its lines. The run replaces the typed.fb2 written
  // above, so the bytes read are its own.
  const auto rtfAlone = run({"book", "--fb2", path("typed.rtf")});
  EXPECT_EQ(rtfAlone.code, ExitCode::Ok) << rtfAlone.err;
  EXPECT_NE(bytesOf("typed.fb2").find("при графе</p>\n<p>Минихе"), std::string::npos);
}

}  // namespace
