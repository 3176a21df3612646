/*
 * Pins down what the FB2 and EPUB writers produce, byte for byte where golden files exist and by
 * searched fragments elsewhere. Whole books go through bookOf, while epubFilesOf stops before the
 * zip step, so that tests can look at paths and contents directly. The documents are either the
 * story from the test data or built in memory with paragraphOf, where the font size decides what
 * becomes a heading.
 */
#include <gtest/gtest.h>

#include "bookfile.h"
#include "epubentries.h"
#include "epubwriter.h"
#include "fb2writer.h"
#include "rtfreader.h"
#include "testdata.h"

namespace {

using lectorel::testing::matchesGolden;
using lectorel::testing::testData;

// Only the author is given. The title is left to be derived: for a document without headings the
// tests expect "story", taken from the file name.
const book::BookDetails kDetails{{}, "Анна Петрова", {}, {}};
const book::BookDate kDay{2024, 5, 6};

// Two headings, an empty line, bold, underline, a small word, "<&>", a tab, ё and an emoji.
doc::Document story() { return rtf::readRtf(testData("book/story.rtf")); }

std::string bookOf(const doc::Document& document, book::BookFormat format) {
  return book::bookBytes(document, kDetails, "/texts/story.rtf", format, Settings{}, kDay)
      .value_or("<failed>");
}

TEST(BookWriters, Fb2OfTheStoryIsTheGolden) {
  EXPECT_TRUE(matchesGolden(bookOf(story(), book::BookFormat::Fb2), "book/story.fb2"));
}

TEST(BookWriters, EpubOfTheStoryHoldsTheGoldenFilesInOrder) {
  const auto entries = lectorel::testing::zipEntries(bookOf(story(), book::BookFormat::Epub));
  ASSERT_TRUE(entries);
  // One line for each entry, such as "mimetype stored 20". Comparing the whole listing pins the
  // order, compression and size of the entries, which the comparison of single files would not
  // notice.
  std::string listing;
  for (const auto& entry : *entries) {
    listing +=
        entry.name + (entry.stored ? " stored " : " deflated ") + std::to_string(entry.bytes.size()) + '\n';
    EXPECT_TRUE(matchesGolden(entry.bytes, "book/story.epub.d/" + entry.name));
  }
  EXPECT_TRUE(matchesGolden(listing, "book/story.epub.list"));
}

TEST(BookWriters, MimetypeIsTheFirstEntryStoredWithoutExtraFields) {
  const std::string epub = bookOf(story(), book::BookFormat::Epub);
  // The local header of the first entry: method at 8, name length at 26, extra length at 28.
  ASSERT_GT(epub.size(), 58u);
  EXPECT_EQ(epub.substr(0, 4), "PK\x03\x04");
  // Zip numbers are little-endian, so bytes 8 and 9 together are the method, and 0 means stored.
  EXPECT_EQ(epub[8], 0);
  EXPECT_EQ(epub[9], 0);
  EXPECT_EQ(epub[26], 8);
  EXPECT_EQ(epub[28], 0);
  EXPECT_EQ(epub[29], 0);
  // The fixed part of the header takes 30 bytes. With no extra field the 8-byte name and the
  // 20-byte content follow at once, so they end at byte 58, and a program can recognise an EPUB at
  // a fixed offset.
  EXPECT_EQ(epub.substr(30, 28), "mimetypeapplication/epub+zip");
}

TEST(BookWriters, TheSameDocumentGivesTheSameBytes) {
  for (const auto format : {book::BookFormat::Fb2, book::BookFormat::Epub}) {
    // The story is read and written anew for each side, so a random identifier in the output would
    // show up here.
    EXPECT_EQ(bookOf(story(), format), bookOf(story(), format));
  }
}

TEST(BookWriters, AnEmptyDocumentGivesABookWithOneEmptyLine) {
  const doc::Document empty{{doc::Paragraph{}}};
  const std::string fb2 = bookOf(empty, book::BookFormat::Fb2);
  EXPECT_NE(fb2.find("<body>\n<section>\n<empty-line/>\n</section>\n</body>"), std::string::npos) << fb2;
  EXPECT_NE(fb2.find("<book-title>story</book-title>"), std::string::npos);
  const auto entries = lectorel::testing::zipEntries(bookOf(empty, book::BookFormat::Epub));
  ASSERT_TRUE(entries);
  // Six files come before the chapters, and a document without headings still makes one chapter,
  // which is the last entry.
  ASSERT_EQ(entries->size(), 7u);
  EXPECT_NE(entries->back().bytes.find("<body>\n<p><br/></p>\n</body>"), std::string::npos);
}

// Sizes are in half points: the default 18 is 9 pt body text, and callers pass 24, or 12 pt, for a
// paragraph that should become a heading. An empty text still gives a paragraph with one empty
// run.
doc::Paragraph paragraphOf(std::u16string text, int halfPoints = 18) {
  doc::CharFormat format;
  format.halfPoints = halfPoints;
  return doc::Paragraph{{doc::Run{std::move(text), format}}, format};
}

// A chapter of about 1.3 MB: a heading, numbered paragraphs of about a kilobyte, one of
// 300 KB among them; then a short chapter.
doc::Document longDocument() {
  doc::Document document;
  document.paragraphs.push_back(paragraphOf(u"Длинная глава", 24));
  std::u16string words;
  // One repeat is 13 characters and 24 bytes in UTF-8, so forty make 960 bytes.
  for (int i = 0; i < 40; ++i) words += u"Слова абзаца ";
  for (int i = 0; i < 1000; ++i) {
    const std::string number = std::to_string(i);
    // Copying the digits one by one into UTF-16 works because they are ASCII.
    document.paragraphs.push_back(
        paragraphOf(u"№" + std::u16string(number.begin(), number.end()) + u" " + words));
    // Each letter takes two bytes in UTF-8, so this paragraph has 307200 bytes, more than the
    // 262144 of the limit. It stands between numbers 400 and 401 and forces a new file before and
    // after it.
    if (i == 400) document.paragraphs.push_back(paragraphOf(std::u16string(150 * 1024, u'ы')));
  }
  document.paragraphs.push_back(paragraphOf(u"Короткая", 24));
  document.paragraphs.push_back(paragraphOf(u"Конец."));
  return document;
}

std::vector<book::EpubFile> epubFilesOf(const doc::Document& document) {
  const auto chapters = book::splitChapters(document, Settings{});
  return book::epubFiles(chapters, book::resolveMetadata(kDetails, chapters, "long.txt", kDay));
}

// The values, up to the next double quote, that follow each `prefix` in the text and start
// with `start`.
std::vector<std::string> valuesAfter(const std::string& text, const std::string& prefix,
                                     const std::string& start = "") {
  std::vector<std::string> values;
  // The search goes on one character after the last find, so values are returned in the order of
  // the text, duplicates included.
  for (std::size_t at = text.find(prefix); at != std::string::npos; at = text.find(prefix, at + 1)) {
    const std::size_t from = at + prefix.size();
    // Without a closing quote the length becomes huge and substr takes the rest of the text.
    std::string value = text.substr(from, text.find('"', from) - from);
    if (value.starts_with(start)) values.push_back(std::move(value));
  }
  return values;
}

std::size_t count(const std::string& text, std::string_view what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(BookWriters, ALongChapterIsPartedBetweenParagraphsIntoFilesUnder256KB) {
  const auto files = epubFilesOf(longDocument());
  std::vector<std::string> chapterFiles;
  std::string paragraphs;
  std::string package, nav, ncx;
  for (const auto& file : files) {
    if (file.path == "EPUB/package.opf") package = file.bytes;
    if (file.path == "EPUB/nav.xhtml") nav = file.bytes;
    if (file.path == "EPUB/toc.ncx") ncx = file.bytes;
    if (!file.path.starts_with("EPUB/chapter-")) continue;
    // Cuts off "EPUB/", since the package names its files relative to its own folder.
    chapterFiles.push_back(file.path.substr(5));
    // The large paragraph stands alone, in a file larger than the limit; every other is under it.
    const bool large = file.bytes.find("ыыы") != std::string::npos;
    if (large) {
      EXPECT_EQ(count(file.bytes, "<p>"), 1u) << file.path;
    } else {
      EXPECT_LT(file.bytes.size(), 256u * 1024) << file.path;
    }
    EXPECT_TRUE(file.bytes.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE html>\n"))
        << file.path;
    EXPECT_TRUE(file.bytes.ends_with("</p>\n</body>\n</html>\n")) << file.path;
    // The first number in a name is the chapter and an added second one is the part:
    // "chapter-001-002" continues chapter 1, "chapter-002" is the next chapter.
    const bool second = file.path == "EPUB/chapter-002.xhtml";
    EXPECT_NE(file.bytes.find(second ? "<title>Короткая</title>" : "<title>Длинная глава</title>"),
              std::string::npos)
        << file.path;
    // Each part repeats the chapter's title in its head, but only the first part shows the
    // heading; otherwise a reader would see it again in mid-chapter.
    EXPECT_EQ(count(file.bytes, "<h2>"), file.path == "EPUB/chapter-001.xhtml" || second ? 1u : 0u)
        << file.path;
    const std::size_t body = file.bytes.find("<body>\n");
    // "<body>\n" is 7 characters long. What remains are the bare blocks, which must join up
    // without a gap or repeat.
    paragraphs += file.bytes.substr(body + 7, file.bytes.rfind("</body>") - body - 7);
  }
  // At most 975 bytes a paragraph, the 401 before the large one need two files and the 599 after
  // it three. With the large one and the short chapter that makes seven.
  ASSERT_GE(chapterFiles.size(), 7u);
  EXPECT_EQ(chapterFiles.front(), "chapter-001.xhtml");
  EXPECT_EQ(chapterFiles[1], "chapter-001-002.xhtml");
  EXPECT_EQ(chapterFiles.back(), "chapter-002.xhtml");
  // Every paragraph once, in order, however the files part them.
  std::string expected = "<h2>Длинная глава</h2>\n";
  std::string words;
  for (int i = 0; i < 40; ++i) words += "Слова абзаца ";
  for (int i = 0; i < 1000; ++i) {
    expected += "<p>№" + std::to_string(i) + " " + words + "</p>\n";
    if (i == 400) {
      expected += "<p>";
      for (int k = 0; k < 150 * 1024; ++k) expected += "ы";
      expected += "</p>\n";
    }
  }
  expected += "<h2>Короткая</h2>\n<p>Конец.</p>\n";
  // Compared inside EXPECT_TRUE so that a failure does not print two texts of more than a
  // megabyte.
  EXPECT_TRUE(paragraphs == expected) << "the files do not hold the paragraphs in order";
  // The spine reads every file in order; the tables of contents point at each chapter's first.
  EXPECT_EQ(valuesAfter(package, " href=\"", "chapter-"), chapterFiles);
  const auto ids = valuesAfter(package, "<item id=\"", "chapter-");
  EXPECT_EQ(ids.size(), chapterFiles.size());
  // No filter on the start of the value: the spine must hold the chapter files and nothing else.
  EXPECT_EQ(valuesAfter(package, "<itemref idref=\""), ids);
  const std::vector<std::string> firsts = {"chapter-001.xhtml", "chapter-002.xhtml"};
  EXPECT_EQ(valuesAfter(nav, "<a href=\""), firsts);
  EXPECT_EQ(valuesAfter(ncx, "<content src=\""), firsts);
  // The same document gives the same files.
  const auto again = epubFilesOf(longDocument());
  // Must stop the test on a mismatch, because the loop below indexes both lists.
  ASSERT_EQ(again.size(), files.size());
  for (std::size_t i = 0; i < files.size(); ++i)
    EXPECT_TRUE(again[i].bytes == files[i].bytes) << files[i].path;
}

TEST(BookWriters, TheStyleIndentsParagraphsAndTypedIndentsAreLeftOut) {
  // The last paragraph holds only spaces. Once they are stripped it is empty, and it must come out
  // as an empty line like the one before it.
  const doc::Document document{{paragraphOf(u"   Заголовок", 24), paragraphOf(u"    Отступ пробелами"),
                                paragraphOf(u"\tОтступ табуляцией"), paragraphOf(u""), paragraphOf(u"  ")}};
  const std::string fb2 = bookOf(document, book::BookFormat::Fb2);
  EXPECT_NE(
      fb2.find("<title>\n<p>Заголовок</p>\n</title>\n<p>Отступ пробелами</p>\n<p>Отступ табуляцией</p>\n"
               "<empty-line/>\n<empty-line/>\n</section>"),
      std::string::npos)
      << fb2;
  const auto files = epubFilesOf(document);
  ASSERT_EQ(files.back().path, "EPUB/chapter-001.xhtml");
  EXPECT_NE(files.back().bytes.find("<h2>Заголовок</h2>\n<p>Отступ пробелами</p>\n<p>Отступ табуляцией</p>\n"
                                    "<p><br/></p>\n<p><br/></p>\n</body>"),
            std::string::npos)
      << files.back().bytes;
  const std::string& css = files.at(5).bytes;
  ASSERT_EQ(files.at(5).path, "EPUB/style.css");
  // The indent comes from the style alone. Had the typed spaces been kept, paragraphs would be
  // indented twice.
  EXPECT_NE(css.find("p { margin: 0; text-indent: 1.5em;"), std::string::npos) << css;
  EXPECT_NE(css.find("h2 { margin: 0.5em 0; text-indent: 0;"), std::string::npos) << css;
}

TEST(BookWriters, SourceDateEpochDatesTheBook) {
  ::setenv("SOURCE_DATE_EPOCH", "1709251200", 1);
  // The value is midnight UTC on 1 March 2024, so a conversion in a time zone west of Greenwich
  // would give 29 February instead.
  EXPECT_EQ(book::bookDate(), (book::BookDate{2024, 3, 1}));
  ::unsetenv("SOURCE_DATE_EPOCH");
}

}  // namespace
