/*
 * Turns documents into FB2 and EPUB books and judges the result in two ways. The first parses the
 * bytes back to plain text and compares it with the text expected of the document, which needs no
 * outside program. The second writes the books to a temporary folder and runs xmllint or epubcheck
 * on them through the shell, and is left out where the program is not found. Both start from
 * bookOf, with documents that are generated from a seed, read from test data or built large in
 * memory.
 */
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sys/wait.h>

#include "bookfile.h"
#include "documentproperty.h"
#include "epubentries.h"
#include "plaintextfile.h"
#include "plaintextreader.h"
#include "rtfreader.h"
#include "tempfolder.h"
#include "testdata.h"
#include "textstructure.h"

namespace {

namespace fs = std::filesystem;
using lectorel::testing::testData;

// A fixed day, passed to every conversion here, so that the date in a book does not depend on when
// the tests run.
const book::BookDate kDay{2024, 5, 6};
const fs::path kSchema = lectorel::testing::testDataPath("fb2-schema/FictionBook.xsd");
const std::string kEpubCheck = "/usr/share/java/epubcheck.jar";

std::string bookOf(const doc::Document& document, book::BookFormat format,
                   const std::string& name = "book.txt") {
  // A failed conversion gives "<failed>", an unclosed tag that fb2Text reports as not XML, so the
  // comparison fails with a visible cause.
  return book::bookBytes(document, {}, name, format, Settings{}, kDay).value_or("<failed>");
}

// The documents of the property: generated from seeded bytes, with headings and empty lines.
std::vector<doc::Document> generatedDocuments() {
  // The standard fixes the number sequence of mt19937 for a given seed, so a failing "document 17"
  // can be reproduced on another machine. A library distribution in place of the plain % below
  // would lose that.
  std::mt19937 random(22);
  std::vector<doc::Document> documents;
  for (int i = 0; i < 60; ++i) {
    // Lengths run from 0 to 399, so an empty seed is possible. All documents draw from one
    // generator: changing a length or the number of draws changes every document after it.
    std::string bytes(static_cast<std::size_t>(random() % 400), '\0');
    for (char& b : bytes) b = static_cast<char>(random());
    documents.push_back(fuzzcheck::generatedBookDocument(bytes));
  }
  return documents;
}

// A status of -1 means that the command was not started or did not exit by itself, for instance
// because a signal ended it.
struct CommandRun {
  int status = -1;
  std::string output;
};

// A command's exit status and what it printed on stdout and stderr.
CommandRun runCommand(const std::string& command) {
  CommandRun run;
  // popen hands the string to the shell, which is why callers put file paths in single quotes.
  std::FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return run;
  // fread returns 0 at the end of the output, which ends the loop. The pipe must be drained before
  // pclose waits, or a command with much output would block on a full pipe.
  char chunk[4096];
  while (std::size_t n = std::fread(chunk, 1, sizeof chunk, pipe)) run.output.append(chunk, n);
  // pclose gives a wait status, not the exit code: on Linux an exit code of 1 arrives as 256, and
  // WEXITSTATUS turns it back into 1.
  const int status = ::pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// The shell looks the name up without running the program, and exits with 0 only if it finds it.
bool hasProgram(const std::string& name) { return runCommand("command -v " + name).status == 0; }

std::string utf8(QStringView text) { return text.toString().toStdString(); }

// The text of a FictionBook's body: each <p> a line, each <empty-line/> an empty one.
std::string fb2Text(const std::string& fb2) {
  QXmlStreamReader xml(QByteArray::fromStdString(fb2));
  std::string text;
  // Set at the first <body> and never cleared, so paragraphs in the description before it do not
  // count as text.
  bool inBody = false;
  // A depth, not a flag: if paragraphs were nested, only the end of the outermost one would end
  // the line.
  int inParagraph = 0;
  while (!xml.atEnd()) {
    switch (xml.readNext()) {
      case QXmlStreamReader::StartElement:
        if (xml.name() == u"body") inBody = true;
        if (inBody && xml.name() == u"p") ++inParagraph;
        if (inBody && xml.name() == u"empty-line") text += '\n';
        break;
      case QXmlStreamReader::EndElement:
        if (inBody && xml.name() == u"p" && --inParagraph == 0) text += '\n';
        break;
      case QXmlStreamReader::Characters:
        // The parser may deliver one paragraph's text in several pieces, so it is appended. Line
        // breaks between the tags lie outside any <p> and are dropped.
        if (inParagraph > 0) text += utf8(xml.text());
        break;
      default: break;
    }
  }
  // On a parse error the text gathered so far is discarded, and the parser's message shows up in
  // the failed comparison.
  return xml.hasError() ? "<not XML: " + xml.errorString().toStdString() + ">" : text;
}

// The text of an XHTML chapter: each <h2> and <p> a line, <br/> a line break; a break that
// ends a block draws no line of its own, as in a browser.
std::string xhtmlText(const std::string& xhtml) {
  QXmlStreamReader xml(QByteArray::fromStdString(xhtml));
  std::string text;
  bool inBlock = false;
  // True while the last thing written is the newline of a <br/>. "<p>a<br/>b</p>" gives "a\nb\n",
  // but "<p><br/></p>" gives one "\n": the break's newline is taken back before the block adds its
  // own.
  bool endsWithBreak = false;
  while (!xml.atEnd()) {
    switch (xml.readNext()) {
      case QXmlStreamReader::StartElement:
        if (xml.name() == u"p" || xml.name() == u"h2") inBlock = true, endsWithBreak = false;
        if (inBlock && xml.name() == u"br") text += '\n', endsWithBreak = true;
        break;
      case QXmlStreamReader::EndElement:
        if (xml.name() == u"p" || xml.name() == u"h2") {
          // Under this flag the last character is the break's newline, so pop_back cannot remove
          // text.
          if (endsWithBreak) text.pop_back();
          text += '\n';
          inBlock = false;
        }
        break;
      case QXmlStreamReader::Characters:
        if (inBlock && !xml.text().isEmpty()) text += utf8(xml.text()), endsWithBreak = false;
        break;
      default: break;
    }
  }
  return xml.hasError() ? "<not XML: " + xml.errorString().toStdString() + ">" : text;
}

std::string epubText(const std::string& epub) {
  const auto entries = lectorel::testing::zipEntries(epub);
  if (!entries) return "<no zip>";
  std::string text;
  // Chapters are joined in the order of the archive, so misplaced entries also break the
  // comparison. The name prefix keeps navigation and style files out.
  for (const auto& entry : *entries) {
    if (entry.name.starts_with("EPUB/chapter-")) text += xhtmlText(entry.bytes);
  }
  return text;
}

// A text without headings of about 1.2 MB, one chapter: lines of a kilobyte, each a
// paragraph, and one line of 300 KB.
doc::Document longText() {
  // One repeat is 14 characters and 26 bytes in UTF-8, so forty make 1040 bytes.
  std::string line;
  for (int i = 0; i < 40; ++i) line += "Строка текста ";
  std::string text;
  for (int i = 0; i < 1000; ++i) text += "    " + std::to_string(i) + ' ' + line + "\r\n";
  // 307200 letters without a space, which leaves no word boundary to divide the line at.
  text += std::string(300 * 1024, 'w') + "\r\n";
  return rtf::readPlainText(text, doc::CharFormat{});
}

class BookValidity : public lectorel::testing::TempFolder {};

TEST_F(BookValidity, Fb2OfGeneratedDocumentsIsValidAndReadsBackAsTheirText) {
  const auto documents = generatedDocuments();
  // Collects the quoted paths so that xmllint loads the schema once for all the books.
  std::string files;
  int headings = 0;
  for (std::size_t i = 0; i < documents.size(); ++i) {
    const std::string fb2 = bookOf(documents[i], book::BookFormat::Fb2);
    EXPECT_EQ(fb2Text(fb2), fuzzcheck::expectedBookText(documents[i], true)) << "document " << i;
    const fs::path file = path("book" + std::to_string(i) + ".fb2");
    std::ofstream(file, std::ios::binary) << fb2;
    files += " '" + file.string() + "'";
    // The search includes the opening bracket, so "<book-title>" in the description is not counted
    // as a heading.
    for (std::size_t at = fb2.find("<title>"); at != std::string::npos; at = fb2.find("<title>", at + 1))
      ++headings;
  }
  // Without this check the comparison could pass on documents that never exercise headings.
  EXPECT_GT(headings, 30) << "the generated documents should hold headings";
  // GTEST_SKIP leaves the test at once. It stands after the comparisons so that they run even
  // without xmllint.
  if (!hasProgram("xmllint")) GTEST_SKIP() << "no xmllint to check against the FictionBook schema";
  const CommandRun check = runCommand("xmllint --noout --schema '" + kSchema.string() + "'" + files);
  EXPECT_EQ(check.status, 0) << check.output;
}

TEST_F(BookValidity, EpubChaptersOfGeneratedDocumentsReadBackAsTheirText) {
  const auto documents = generatedDocuments();
  for (std::size_t i = 0; i < documents.size(); ++i) {
    EXPECT_EQ(epubText(bookOf(documents[i], book::BookFormat::Epub)),
              fuzzcheck::expectedBookText(documents[i], false))
        << "document " << i;
  }
}

TEST_F(BookValidity, TheStoryReadsBackAsItsText) {
  const doc::Document story = rtf::readRtf(testData("book/story.rtf"));
  // Both formats must give this same text. "<&>" appears unescaped because the XML parser has
  // decoded the entities.
  const std::string expected =
      "Глава первая\nЕлки зелёные, подчёркнуто и мелко.\n\na <&> b        😀\n"
      "Глава вторая\nКонец.\n";
  EXPECT_EQ(fb2Text(bookOf(story, book::BookFormat::Fb2)), expected);
  EXPECT_EQ(epubText(bookOf(story, book::BookFormat::Epub)), expected);
}

// The largest RTF file of the third-party corpus, if there is one.
std::optional<fs::path> largestCorpusFile() {
  const fs::path corpus = fs::path(LECTOREL_SHARED_DIR) / "corpus" / "rtf";
  if (!fs::is_directory(corpus)) return std::nullopt;
  std::optional<fs::path> largest;
  std::uintmax_t size = 0;
  for (const auto& entry : fs::recursive_directory_iterator(corpus)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".rtf") continue;
    // The extension is compared with its case, so ".RTF" does not count. Testing for no file yet
    // lets even an empty file become the first candidate; of equal sizes the first one met stays.
    if (!largest || entry.file_size() > size) largest = entry.path(), size = entry.file_size();
  }
  return largest;
}

TEST_F(BookValidity, EpubcheckFindsNoErrorOrWarning) {
  if (!hasProgram("java") || !fs::is_regular_file(kEpubCheck)) {
    GTEST_SKIP() << "no Java or no " << kEpubCheck << " to run epubcheck";
  }
  std::vector<std::pair<std::string, doc::Document>> books = {
      {"story.rtf", rtf::readRtf(testData("book/story.rtf"))},
      {"empty.txt", doc::Document{{doc::Paragraph{}}}},
      {"generated.txt", generatedDocuments().at(7)},
      {"long.txt", longText()},
  };
  const auto largest = largestCorpusFile();
  if (largest) {
    books.emplace_back(largest->filename().string(), rtf::readRtf(lectorel::testing::readBytes(*largest)));
  } else {
    std::cout << "no third-party corpus: its largest file is left out\n";
  }
  for (const auto& [name, document] : books) {
    const fs::path file = path(name + ".epub");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before epubcheck opens it.
    std::ofstream(file, std::ios::binary) << bookOf(document, book::BookFormat::Epub, name);
    const CommandRun check = runCommand("java -jar '" + kEpubCheck + "' '" + file.string() + "'");
    EXPECT_EQ(check.status, 0) << name << ":\n" << check.output;
    // Warnings alone leave epubcheck's exit status at 0, so its output is searched as well. The
    // search is case-sensitive and does not match the closing line "No errors or warnings
    // detected".
    EXPECT_EQ(check.output.find("WARNING"), std::string::npos) << name << ":\n" << check.output;
    EXPECT_EQ(check.output.find("ERROR"), std::string::npos) << name << ":\n" << check.output;
  }
}

// The structured books of the project's own corpus of Russian classics, one layout of each work:
// what the converter's book command makes of a hard-wrapped text, for both kinds of book.
std::vector<std::pair<std::string, doc::Document>> corpusBooks() {
  std::vector<std::pair<std::string, doc::Document>> books;
  for (const char* work : {"chekhov", "dostoevsky", "pushkin", "tolstoy"}) {
    const std::string name = std::string(work) + ".librus.txt";
    const auto read = readers::readPlainTextFile(testData("structure/corpus/" + name), std::nullopt);
    // A work that cannot be read records a failure without ending the function, so the remaining
    // works are still checked.
    if (const auto* text = std::get_if<readers::ReadResult>(&read))
      books.emplace_back(name, structure::prepareForReading(text->document, Settings{}).document);
    else
      ADD_FAILURE() << name << " reads as no text";
  }
  return books;
}

TEST_F(BookValidity, BooksOfTheStructuredCorpusPassTheSchemaAndEpubcheck) {
  const auto books = corpusBooks();
  std::string fb2Files;
  for (const auto& [name, document] : books) {
    const fs::path fb2 = path(name + ".fb2");
    std::ofstream(fb2, std::ios::binary) << bookOf(document, book::BookFormat::Fb2, name);
    fb2Files += " '" + fb2.string() + "'";
  }
  // No skip here, unlike in the test of generated documents: it would end the test before
  // epubcheck had its turn.
  if (hasProgram("xmllint")) {
    const CommandRun check = runCommand("xmllint --noout --schema '" + kSchema.string() + "'" + fb2Files);
    EXPECT_EQ(check.status, 0) << check.output;
  }
  if (!hasProgram("java") || !fs::is_regular_file(kEpubCheck)) GTEST_SKIP() << "no Java or no epubcheck";
  for (const auto& [name, document] : books) {
    const fs::path file = path(name + ".epub");
    std::ofstream(file, std::ios::binary) << bookOf(document, book::BookFormat::Epub, name);
    const CommandRun check = runCommand("java -jar '" + kEpubCheck + "' '" + file.string() + "'");
    EXPECT_EQ(check.status, 0) << name << ":\n" << check.output;
    EXPECT_EQ(check.output.find("WARNING"), std::string::npos) << name << ":\n" << check.output;
  }
}

}  // namespace
