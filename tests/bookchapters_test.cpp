/*
 * Builds small documents in memory from runs and paragraphs, splits them into chapters with the
 * default settings and compares the outcome with text written out by hand. The chapters then go on
 * to the metadata tests, which settle title, author, language, genre and identifier from given
 * details, chapters and file name. Dates and output paths are tested on plain strings. No file is
 * read or written, so a path such as /a/b.txt need not exist.
 */
#include "bookchapters.h"

#include <gtest/gtest.h>

#include "bookfile.h"
#include "bookmetadata.h"

namespace {

using book::TextSize;

// Sizes are in half points, so 24 is 12 pt. The values have to agree with the sizes a default
// Settings{} stands for, or kLarge would make no heading.
constexpr int kLarge = 24;
constexpr int kNormal = 18;
constexpr int kSmall = 16;

doc::Run run(std::u16string text, int halfPoints = kNormal, bool bold = false, bool underline = false) {
  doc::CharFormat format;
  format.halfPoints = halfPoints;
  format.bold = bold;
  format.underline = underline;
  return doc::Run{std::move(text), format};
}

doc::Paragraph paragraph(std::vector<doc::Run> runs) { return doc::Paragraph{std::move(runs), {}}; }

// The chapters as text: "# heading" lines, paragraphs' lines joined by "|".
std::string outline(const std::vector<book::Chapter>& chapters) {
  std::string text;
  const auto lines = [](const book::BookParagraph& p) {
    std::string out;
    for (std::size_t i = 0; i < p.lines.size(); ++i) {
      // The separator goes before each line but the first, so a paragraph ending in a break shows
      // a trailing "|" for its empty last line.
      if (i > 0) out += '|';
      for (const book::Piece& piece : p.lines[i]) out += piece.text;
    }
    return out;
  };
  for (const book::Chapter& chapter : chapters) {
    // A bare "#" sets a chapter without a heading apart from one whose heading is there but empty.
    text += chapter.heading ? "# " + lines(*chapter.heading) + "\n" : "#\n";
    for (const book::BookParagraph& p : chapter.paragraphs) text += lines(p) + "\n";
  }
  return text;
}

struct HeadingCase {
  const char* name;
  doc::Paragraph paragraph;
  bool heading;
};

TEST(BookChapters, AHeadingIsAParagraphAllInTheLargeSize) {
  const HeadingCase cases[] = {
      {"all large", paragraph({run(u"Глава", kLarge)}), true},
      {"large in several runs, bold among them", paragraph({run(u"Гла", kLarge, true), run(u"ва", kLarge)}),
       true},
      {"one character not large", paragraph({run(u"Глава", kLarge), run(u"!", kNormal)}), false},
      {"normal", paragraph({run(u"Глава")}), false},
      {"small", paragraph({run(u"Глава", kSmall)}), false},
      {"empty", paragraph({}), false},
      {"only spaces and tabs, large", paragraph({run(u" \t ", kLarge)}), false},
      {"empty runs of another size do not count", paragraph({run(u"", kNormal), run(u"Глава", kLarge)}),
       true},
  };
  for (const HeadingCase& c : cases) EXPECT_EQ(book::isHeading(c.paragraph, Settings{}), c.heading) << c.name;
}

TEST(BookChapters, EachHeadingStartsAChapterAndTextBeforeTheFirstHasNoTitle) {
  // The empty paragraph stays, as an empty line of the untitled chapter. Два is followed at once
  // by Три, and the two are not merged: the first is a chapter with no paragraphs.
  const doc::Document document{{paragraph({run(u"Вступление")}), paragraph({}),
                                paragraph({run(u"Один", kLarge)}), paragraph({run(u"текст")}),
                                paragraph({run(u"Два", kLarge)}), paragraph({run(u"Три", kLarge)})}};
  EXPECT_EQ(outline(book::splitChapters(document, Settings{})),
            "#\nВступление\n\n"
            "# Один\nтекст\n"
            "# Два\n"
            "# Три\n");
}

TEST(BookChapters, KeepsEveryCharacterWithTabsAsEightSpacesAndLinesAtBreaks) {
  // U+2028 is the break inside a paragraph. The emoji takes two UTF-16 units and has to come out
  // as one UTF-8 character. The last run is nothing but a break, hence the closing "|". Markup
  // characters pass unescaped, since the split does no escaping.
  const doc::Document document{
      {paragraph({run(u"<&>\tё\U0001F600\u2028«»→"), run(u"\u2028", kNormal, true)})}};
  EXPECT_EQ(outline(book::splitChapters(document, Settings{})), "#\n<&>        ё😀|«»→|\n");
}

TEST(BookChapters, LeavesOutWhatXmlCannotCarry) {
  // A hex escape takes in the hex digits after it, so \xD800 written directly before b would be
  // read as one number; hence the pieces. D800 alone is half a surrogate pair and no character.
  const doc::Document document{{paragraph({run(std::u16string(u"a\x01\x1F") + u"\xD800" + u"b\xFFFE")})}};
  EXPECT_EQ(outline(book::splitChapters(document, Settings{})), "#\nab\n");
}

TEST(BookChapters, LeavesOutTheIndentAParagraphStartsWith) {
  // The indent may be spread over runs: the third paragraph loses two whole runs and the blanks of
  // the next. Double spaces inside the text, blanks after a break and a no-break space stay. A
  // paragraph of blanks becomes an empty one instead of vanishing.
  const doc::Document document{{
      paragraph({run(u"   Отступ  из пробелов")}),
      paragraph({run(u"\tТабуляция")}),
      paragraph({run(u"  "), run(u" \t"), run(u"  жирный", kNormal, true)}),
      paragraph({run(u"   ")}),
      paragraph({run(u"  первая\u2028  вторая")}),
      paragraph({run(u"\u00A0неразрывный")}),
      paragraph({run(u"   Заголовок", kLarge)}),
  }};
  const auto chapters = book::splitChapters(document, Settings{});
  EXPECT_EQ(outline(chapters),
            "#\nОтступ  из пробелов\nТабуляция\nжирный\n\nпервая|  вторая\n\u00A0неразрывный\n"
            "# Заголовок\n");
  // What stays of a run keeps its look.
  const book::Line& bold = chapters.at(0).paragraphs.at(2).lines.at(0);
  // The two runs of blanks leave no empty pieces behind.
  ASSERT_EQ(bold.size(), 1u);
  EXPECT_TRUE(bold[0].look.bold);
}

TEST(BookChapters, PiecesCarryBoldUnderlineAndTheTwoSizesOfThePage) {
  const doc::Document document{{paragraph({run(u"a", kNormal, true), run(u"b", kNormal, false, true),
                                           run(u"c", kSmall), run(u"d", 20), run(u"e", kLarge)})}};
  const auto chapters = book::splitChapters(document, Settings{});
  const book::Line& line = chapters.at(0).paragraphs.at(0).lines.at(0);
  ASSERT_EQ(line.size(), 5u);
  EXPECT_EQ(line[0].look, (book::Look{true, false, TextSize::Medium}));
  EXPECT_EQ(line[1].look, (book::Look{false, true, TextSize::Medium}));
  EXPECT_EQ(line[2].look, (book::Look{false, false, TextSize::Small}));
  // 20 half points match none of the three constants and come out as Medium, like 18.
  EXPECT_EQ(line[3].look, (book::Look{false, false, TextSize::Medium}));
  EXPECT_EQ(line[4].look, (book::Look{false, false, TextSize::Large}));
}

TEST(BookChapters, TableOfContentsTextIsOneLine) {
  // The tab and the break each end up as one space, and the blanks at both ends go.
  const doc::Document document{{paragraph({run(u"  Часть\tпервая\u2028глава  ", kLarge)})}};
  EXPECT_EQ(book::oneLineText(*book::splitChapters(document, Settings{}).at(0).heading),
            "Часть первая глава");
}

TEST(BookMetadata, TitleIsGivenElseTheOpeningHeadingElseTheFileName) {
  const doc::Document opening{{paragraph({run(u"Глава первая", kLarge)}), paragraph({run(u"текст")})}};
  const doc::Document later{{paragraph({run(u"текст")}), paragraph({run(u"Глава", kLarge)})}};
  const auto chaptersOf = [](const doc::Document& d) { return book::splitChapters(d, Settings{}); };
  const book::BookDate day{2024, 5, 6};
  // The braces hold title, author, language and genre, in this order. A given title wins over the
  // heading and is trimmed.
  EXPECT_EQ(book::resolveMetadata({"  Дано ", {}, {}, {}}, chaptersOf(opening), "/a/b.txt", day).title,
            "Дано");
  // A chapter's heading names the chapter; the book's own name heads the book.
  EXPECT_EQ(book::resolveMetadata({}, chaptersOf(opening), "/a/b.txt", day).title, "b");
  const doc::Document named{{paragraph({run(u"Капитанская дочка", kLarge)}),
                             paragraph({run(u"Глава I", kLarge)}), paragraph({run(u"текст")})}};
  EXPECT_EQ(book::resolveMetadata({}, chaptersOf(named), "/a/b.txt", day).title, "Капитанская дочка");
  // These headings name a part of a book: by its number, by a bare Roman numeral, as a prologue,
  // or by a chapter number with its own title on the next line. They fall through to b from b.txt.
  for (const std::u16string heading : {u"Часть вторая", u"XII", u"Пролог", u"Глава I\u2028Сержант гвардии"}) {
    const doc::Document chapter{{paragraph({run(heading, kLarge)}), paragraph({run(u"текст")})}};
    EXPECT_EQ(book::resolveMetadata({}, chaptersOf(chapter), "/a/b.txt", day).title, "b");
  }
  EXPECT_EQ(book::resolveMetadata({}, chaptersOf(later), "/a/рассказ.v2.rtf", day).title, "рассказ.v2");
  EXPECT_EQ(book::resolveMetadata({}, chaptersOf(later), "noname", day).title, "noname");
  // A heading of nothing a book can show leaves the title to the file name.
  const doc::Document unseen{{paragraph({run(u"\x01", kLarge)}), paragraph({run(u"текст")})}};
  EXPECT_EQ(book::resolveMetadata({}, chaptersOf(unseen), "/a/b.txt", day).title, "b");
}

TEST(BookMetadata, DetailsLoseWhatXmlCannotCarry) {
  const auto chapters = book::splitChapters({{paragraph({run(u"текст")})}}, Settings{});
  // The literals are split where the letter after an escape is a hex digit, such as b or f, which
  // the escape would swallow.
  const auto m = book::resolveMetadata({"a\x02"
                                        "b\x1B",
                                        "\x01Анна \x7F\xFFПетрова", "r\x01u",
                                        "s\x02"
                                        "f"},
                                       chapters, "/a/x.txt", {});
  EXPECT_EQ(m.title, "ab");
  // XML 1.0 allows 7F, so it stays and becomes part of the last name; the byte FF cannot occur in
  // UTF-8 and goes.
  EXPECT_EQ(m.author, "Анна \x7FПетрова");
  EXPECT_EQ(m.authorName.firstName, "Анна");
  EXPECT_EQ(m.authorName.lastName, "\x7FПетрова");
  EXPECT_EQ(m.language, "ru");
  EXPECT_EQ(m.genre, "sf");
  // Details of nothing a book can carry are no details; a file name is cleaned too.
  const auto empty = book::resolveMetadata({"\x02\x03", "\x01", {}, {}}, chapters,
                                           "/a/b\x01"
                                           "c.txt",
                                           {});
  EXPECT_EQ(empty.title, "bc");
  EXPECT_EQ(empty.author, "Неизвестный автор");
  // Tabs and line ends are characters XML carries, but a title stands on one line, as a
  // reader app shows it and a book read back gives it; surrogates and U+FFFE are no characters.
  EXPECT_EQ(book::resolveMetadata({"a\t\r\n  b", {}, {}, {}}, chapters, "x.txt", {}).title, "a b");
  // ED A0 80 spells the surrogate D800 and EF BF BE is U+FFFE; the three bytes of each go
  // together, leaving no stray byte between the letters.
  EXPECT_EQ(book::resolveMetadata({"a\xED\xA0\x80"
                                   "b\xEF\xBF\xBE"
                                   "c",
                                   {},
                                   {},
                                   {}},
                                  chapters, "x.txt", {})
                .title,
            "abc");
}

TEST(BookMetadata, AuthorSplitsAtTheLastSpaceAndDefaultsToTheUnknownAuthor) {
  struct Case {
    const char* given;
    const char* first;
    const char* last;
    const char* nickname;
  };
  // The last word is the last name and what stands before it the first name. A single word is
  // neither but a nickname, and so is the default.
  const Case cases[] = {
      {"Имя Фамилия", "Имя", "Фамилия", ""},
      {"Александр Сергеевич Пушкин", "Александр Сергеевич", "Пушкин", ""},
      {" Гоголь ", "", "", "Гоголь"},
      {"", "", "", "Неизвестный автор"},
  };
  for (const Case& c : cases) {
    const auto m = book::resolveMetadata({{}, c.given, {}, {}}, {}, "x.txt", {});
    EXPECT_EQ(m.authorName.firstName, c.first) << c.given;
    EXPECT_EQ(m.authorName.lastName, c.last) << c.given;
    EXPECT_EQ(m.authorName.nickname, c.nickname) << c.given;
  }
}

TEST(BookMetadata, LanguageGenreAndIdentifier) {
  const auto chapters = book::splitChapters({{paragraph({run(u"текст")})}}, Settings{});
  const auto plain = book::resolveMetadata({}, chapters, "x.txt", {});
  EXPECT_EQ(plain.language, "ru");
  EXPECT_EQ(plain.genre, "unrecognised");
  const auto told = book::resolveMetadata({{}, {}, "en", "prose_classic"}, chapters, "x.txt", {});
  EXPECT_EQ(told.language, "en");
  EXPECT_EQ(told.genre, "prose_classic");
  // The identifier is a UUID that follows title, author and text, and nothing else.
  EXPECT_EQ(plain.identifier.size(), 36u);
  // Index 14 follows 8 + 1 + 4 + 1 characters and holds the UUID's version digit; 8 is the version
  // for custom contents.
  EXPECT_EQ(plain.identifier[14], '8');
  // Another date changes nothing, so a book made again later keeps its identifier. The checks
  // below change one input at a time.
  EXPECT_EQ(book::resolveMetadata({}, chapters, "x.txt", {2030, 1, 1}).identifier, plain.identifier);
  EXPECT_NE(book::resolveMetadata({"T", {}, {}, {}}, chapters, "x.txt", {}).identifier, plain.identifier);
  EXPECT_NE(book::resolveMetadata({{}, "A B", {}, {}}, chapters, "x.txt", {}).identifier, plain.identifier);
  const auto other = book::splitChapters({{paragraph({run(u"текст!")})}}, Settings{});
  EXPECT_NE(book::resolveMetadata({}, other, "x.txt", {}).identifier, plain.identifier);
}

TEST(BookMetadata, DateOfSourceDateEpoch) {
  EXPECT_EQ(book::dateOfEpoch("0"), (book::BookDate{1970, 1, 1}));
  // 1709251200 is 19783 days of 86400 seconds, the midnight that starts 1 March 2024; one second
  // less is still the leap day.
  EXPECT_EQ(book::dateOfEpoch("1709251199"), (book::BookDate{2024, 2, 29}));
  EXPECT_EQ(book::dateOfEpoch("1709251200"), (book::BookDate{2024, 3, 1}));
  // Negative seconds round down to the day before; cutting towards zero would give 1 January 1970.
  EXPECT_EQ(book::dateOfEpoch("-1"), (book::BookDate{1969, 12, 31}));
  EXPECT_EQ(book::dateOfEpoch("12x"), std::nullopt);
  EXPECT_EQ(book::dateOfEpoch(""), std::nullopt);
  EXPECT_EQ(book::isoDate({2024, 3, 1}), "2024-03-01");
}

TEST(BookFile, BookPathReplacesTheExtension) {
  EXPECT_EQ(book::bookPath("/t/story.txt", book::BookFormat::Fb2), "/t/story.fb2");
  EXPECT_EQ(book::bookPath("/t/story", book::BookFormat::Epub), "/t/story.epub");
  // The dot belongs to a folder's name and starts no extension, so the new one is added at the
  // end.
  EXPECT_EQ(book::bookPath("/t.d/story", book::BookFormat::Epub), "/t.d/story.epub");
  EXPECT_EQ(book::bookPath("a.b.htm", book::BookFormat::Fb2), "a.b.fb2");
}

}  // namespace
