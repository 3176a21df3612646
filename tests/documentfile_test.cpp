// Which reader a file gets, by its name and its bytes, and the limits every file is read within.

#include "documentfile.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <variant>

#include "readoutcome.h"
#include "testdata.h"
#include "zipwriter.h"

namespace {

using readers::FileFormat;
using readers::ReadError;
using readers::ReadResult;

std::string data(const std::string& name) { return lectorel::testing::testData(name); }

// Packs pairs of path and bytes into a zip in memory, so a test can choose the members without a
// fixture on disk. The date is a constant, not the clock.
std::string zipOf(std::vector<std::pair<std::string, std::string>> files) {
  std::vector<archive::ZipMember> members;
  for (const auto& [path, bytes] : files) members.push_back({path, bytes});
  return archive::writeZip(members, {2024, 5, 6}).value();
}

// The text of what was read; empty when it was refused.
std::u16string textOf(const readers::ReadOutcome& read) {
  // get_if gives a null pointer when the variant holds a ReadError. The empty text that follows
  // could also come from an empty document, so a caller that must tell the two apart checks the
  // alternative first.
  const auto* result = std::get_if<ReadResult>(&read);
  return result != nullptr ? lectorel::testing::textOf(result->document) : std::u16string();
}

// The end of the name is what counts: "myhtm" is a web page though it has no dot, "story.txt.bak"
// has no format, and the ".txt" of the folder in "dir.txt/story" is ignored. A zip is named as a
// book when it ends in ".fb2.zip"; "other.zip" leaves the format open.
TEST(DocumentFile, TheNameSaysTheFormatInAnyLetterCase) {
  const std::pair<const char*, std::optional<FileFormat>> cases[] = {
      {"story.txt", FileFormat::PlainText},   {"STORY.TXT", FileFormat::PlainText},
      {"notes.Rtf", FileFormat::Rtf},         {"page.htm", FileFormat::WebPage},
      {"PAGE.HTM", FileFormat::WebPage},      {"myhtm", FileFormat::WebPage},
      {"story.html", FileFormat::WebPage},    {"story.xhtml", FileFormat::WebPage},
      {"book.fb2", FileFormat::Fb2},          {"book.FB2.ZIP", FileFormat::Fb2},
      {"book.epub", FileFormat::Epub},        {"letter.docx", FileFormat::Docx},
      {"letter.odt", FileFormat::Odt},        {"dir.txt/story", std::nullopt},
      {"other.zip", std::nullopt},            {"story", std::nullopt},
      {"story.txt.bak", std::nullopt},        {"", std::nullopt},
  };
  for (const auto& [name, format] : cases) EXPECT_EQ(readers::formatOfName(name), format) << name;
}

// RTF and archives are what they are whatever the name; markup under a name of its own is
// read as named, and a name that says nothing leaves it to the bytes.
TEST(DocumentFile, TheContentDecidesWhereTheNameIsPlainlyWrongOrSilent) {
  const std::string fb2 = data("readers/story.fb2");
  const std::string epub = data("readers/epub3.epub");
  const std::string docx = data("readers/story.docx");
  const std::string odt = data("readers/story.odt");
  const std::string zippedFb2 = zipOf({{"story.fb2", fb2}});
  // Zip-based formats are told apart by what is inside: ODT bytes named letter.docx must come out
  // as Odt. The last row starts with a zip signature but holds no archive, so the name stands. The
  // same markup gives two answers: fb2 is Fb2 under "book", which says nothing, and PlainText
  // under "story.txt".
  const struct {
    const char* name;
    std::string bytes;
    FileFormat format;
  } cases[] = {
      {"story.txt", "{\\rtf1 text}", FileFormat::Rtf},
      {"story.txt", epub, FileFormat::Epub},
      {"story.txt", docx, FileFormat::Docx},
      {"letter.docx", odt, FileFormat::Odt},
      {"book.zip", zippedFb2, FileFormat::Fb2},
      {"book", fb2, FileFormat::Fb2},
      {"page", "<!DOCTYPE html><html><body>x</body></html>", FileFormat::WebPage},
      {"story.txt", "<html><body>x</body></html>", FileFormat::PlainText},
      {"story.txt", fb2, FileFormat::PlainText},
      {"notes", "просто текст", FileFormat::PlainText},
      {"story.txt", "PK\x03\x04 not a zip at all", FileFormat::PlainText},
  };
  for (const auto& c : cases) EXPECT_EQ(readers::formatOfFile(c.name, c.bytes), c.format) << c.name;
}

// What is read as RTF, and only that, may go to a paragraph sink instead of the document.
TEST(DocumentFile, ReadsAsRtfWhereTheDocumentWouldBeRtfs) {
  // The frame adds 8 bytes to the limit, 7 before the letters and 1 after, so the file is too
  // large although both its name and its first bytes say RTF.
  const std::string tooLarge = "{\\rtf1 " + std::string(readers::kLargestFileBytes, 'a') + "}";
  // Either sign is enough: a name ending in .rtf, even over an empty file or foreign text, or an
  // RTF opening under another name. Size overrides both, as the last row shows.
  const struct {
    const char* name;
    std::string bytes;
    bool rtf;
  } cases[] = {
      {"story.rtf", "{\\rtf1 text}", true},
      {"STORY.RTF", "not RTF at all", true},
      {"story.txt", "{\\rtf1 text}", true},
      {"story.htm", "{\\rtf1 text}", true},
      {"story.rtf", "", true},
      {"story.txt", "text", false},
      {"story.fb2", data("readers/story.fb2"), false},
      {"story.rtf", tooLarge, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(readers::readsAsRtf(c.name, c.bytes), c.rtf) << c.name << " " << c.bytes.substr(0, 20);
    // The check runs one way: a true answer must agree with formatOfFile, while a false one proves
    // nothing about the format, since the oversized file is turned down for its length.
    if (c.rtf) {
      EXPECT_EQ(readers::formatOfFile(c.name, c.bytes), FileFormat::Rtf) << c.name;
    }
  }
  EXPECT_EQ(std::get<ReadError>(readers::readDocumentFile("story.rtf", tooLarge, Settings{})),
            ReadError::TooLarge);
}

TEST(DocumentFile, AnFb2InAZipOpensAsTheBookInside) {
  const std::string fb2 = data("readers/story.fb2");
  // The direct read is the yardstick. It has no assertion of its own, but std::get throws if it
  // was refused, so the test can't pass on two failures.
  const auto direct = readers::readDocumentFile("story.fb2", fb2, Settings{});
  const auto zipped = readers::readDocumentFile("story.fb2.zip", zipOf({{"story.fb2", fb2}}), Settings{});
  ASSERT_TRUE(std::holds_alternative<ReadResult>(zipped));
  EXPECT_EQ(std::get<ReadResult>(zipped).document, std::get<ReadResult>(direct).document);
  EXPECT_EQ(std::get<ReadResult>(zipped).book, std::get<ReadResult>(direct).book);
}

// The program's own page comes back with its formats and background; any other page is read
// as a browser shows it.
TEST(DocumentFile, PagesOfTheProgramAndOfOthers) {
  const auto own = readers::readDocumentFile("example.htm", data("convert/example.htm"), Settings{});
  ASSERT_TRUE(std::holds_alternative<ReadResult>(own));
  ASSERT_TRUE(std::get<ReadResult>(own).page.has_value());
  EXPECT_EQ(std::get<ReadResult>(own).page->background, (Rgb{212, 208, 200}));
  const auto other = readers::readDocumentFile("saved.html", data("readers/saved-page.html"), Settings{});
  ASSERT_TRUE(std::holds_alternative<ReadResult>(other));
  EXPECT_FALSE(std::get<ReadResult>(other).page.has_value());
  // Naming the program in its text makes no page the program's own.
  const auto mentions = readers::readDocumentFile(
      "about.htm", "<html><body><p>Lectorel v1.1 is a program</p></body></html>", Settings{});
  ASSERT_TRUE(std::holds_alternative<ReadResult>(mentions));
  EXPECT_FALSE(std::get<ReadResult>(mentions).page.has_value());
  EXPECT_EQ(textOf(mentions), u"Lectorel v1.1 is a program\n");
}

TEST(DocumentFile, APlainTextIsReadInTheEncodingToldOrFound) {
  const std::string koi8 = "\xf0\xd2\xc9\xd7\xc5\xd4, \xcd\xc9\xd2!";  // «Привет, мир!» in KOI8-R
  const auto found = readers::readDocumentFile("hello.txt", koi8, Settings{});
  ASSERT_TRUE(std::holds_alternative<ReadResult>(found));
  EXPECT_EQ(std::get<ReadResult>(found).encoding, codec::TextEncoding::Koi8R);
  EXPECT_EQ(textOf(found), u"Привет, мир!\n");
  // An encoding that is told wins over the one found, even where the result is nonsense: byte F0
  // is «П» in KOI8-R but «р» in Windows-1251, so the text can't be the same.
  const auto told = readers::readDocumentFile("hello.txt", koi8, Settings{}, {codec::TextEncoding::Windows1251});
  EXPECT_EQ(std::get<ReadResult>(told).encoding, codec::TextEncoding::Windows1251);
  EXPECT_NE(textOf(told), u"Привет, мир!\n");
}

TEST(DocumentFile, RefusalsComeBackAsValues) {
  const std::string tooLarge(readers::kLargestFileBytes + 1, 'a');
  // The ELF row gives its length, 10, because the literal holds zero bytes and would be cut at the
  // first one, leaving 7. It is split after \x7F, since the E would be read as another hex digit.
  // The .fb2.zip row is a readable archive with no book in it, which counts as Damaged.
  const struct {
    const char* name;
    std::string bytes;
    ReadError error;
  } cases[] = {
      {"big.txt", tooLarge, ReadError::TooLarge},
      {"program", std::string("\x7F" "ELF\x02\x01\x01\0\0\0", 10), ReadError::NotText},
      {"bomb.docx", data("readers/bomb.docx"), ReadError::TooLarge},
      {"book.fb2.zip", zipOf({{"readme.txt", "no book here"}}), ReadError::Damaged},
      {"unsafe.epub", data("readers/unsafe.epub"), ReadError::Unsafe},
  };
  for (const auto& c : cases) {
    const auto read = readers::readDocumentFile(c.name, c.bytes, Settings{});
    ASSERT_TRUE(std::holds_alternative<ReadError>(read)) << c.name;
    EXPECT_EQ(std::get<ReadError>(read), c.error) << c.name;
  }
}

}  // namespace
