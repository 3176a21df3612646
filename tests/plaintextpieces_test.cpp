/*
 * Checks that a text cut into pieces at line feeds reads exactly as it does whole. The whole-text
 * functions give the reference document, character tally and UTF-8 verdict, and the piecewise ones
 * must match them for a range of piece counts. The cutting itself, linePieces, is also tested
 * directly for where it may and may not part a text.
 */
#include "plaintextpieces.h"

#include <gtest/gtest.h>

#include "iconvtext.h"
#include "plaintextreader.h"
#include "textdecoding.h"

#include <random>
#include <string>

namespace {

using codec::TextEncoding;
using lectorel::testing::iconvFromUtf8;

// Lines of words, empty lines, every line end, a byte-order mark at the start of lines, control
// characters, a Ctrl+Z at the end: what a text and a damaged one hold where it may be parted.
std::string madeUpText(std::uint32_t seed) {
  static const char* const kPieces[] = {"Мороз ", "и ",    "солнце; ", "день ", "чудесный! ",
                                        "\n",     "\r\n",  "\r",       "\n\n",  "\r\n\r\n",
                                        "\t",     "ёлка ", "text ",    "\x01",  "\xEF\xBB\xBF"};
  // The standard fixes the sequence of std::mt19937, and plain remainders are used instead of a
  // library distribution, so a seed named in a failure message makes the same text anywhere.
  std::mt19937 random(seed);
  std::string text;
  // From 1 to 400 fragments, so the text is never empty. A "\r" drawn just before a "\n" also
  // forms a "\r\n" by chance.
  const std::size_t length = 1 + random() % 400;
  for (std::size_t i = 0; i < length; ++i) text += kPieces[random() % std::size(kPieces)];
  if (random() % 3 == 0) text += "\x1A";
  return text;
}

struct Page {
  TextEncoding encoding;
  const char* iconvName;
};

// The UTF-16 names carry their byte order, which keeps iconv from adding a mark of its own.
constexpr Page kPages[] = {
    {TextEncoding::Utf8, "UTF-8"},       {TextEncoding::Utf16Le, "UTF-16LE"},
    {TextEncoding::Utf16Be, "UTF-16BE"}, {TextEncoding::Koi8R, "KOI8-R"},
    {TextEncoding::Cp866, "CP866"},      {TextEncoding::Windows1251, "CP1251"},
};

TEST(PlainTextPieces, AnyNumberOfPiecesReadsToTheDocumentAndTallyOfTheWholeText) {
  const doc::CharFormat format;
  for (const Page& page : kPages) {
    for (std::uint32_t seed = 0; seed < 40; ++seed) {
      std::string utf8 = madeUpText(seed);
      // A single-byte page has no character for a byte-order mark.
      if (codec::isSingleByte(page.encoding))
        for (std::size_t at = utf8.find("\xEF\xBB\xBF"); at != std::string::npos;
             at = utf8.find("\xEF\xBB\xBF"))
          utf8.erase(at, 3);
      std::string bytes =
          std::string(codec::byteOrderMark(page.encoding)) + *iconvFromUtf8(page.iconvName, utf8);
      // Odd seeds keep the mark put in front and even ones lose it. An even seed may still begin
      // with a mark that madeUpText drew.
      if (seed % 2 == 0) bytes.erase(0, codec::byteOrderMark(page.encoding).size());
      const std::u16string characters = codec::decodeText(bytes, page.encoding);
      const doc::Document whole = rtf::documentOfText(characters, format);
      const readers::CharacterTally tally = readers::tallyOf(characters);
      // The count is a request: a text with too few line feeds yields fewer pieces, and the result
      // must be the same still.
      for (std::size_t pieces = 1; pieces <= 9; ++pieces) {
        const readers::TextLines read = readers::readTextLines(bytes, page.encoding, format, pieces);
        ASSERT_EQ(read.document, whole) << page.iconvName << " seed " << seed << " in " << pieces;
        EXPECT_EQ(read.tally.hasNul, tally.hasNul);
        EXPECT_EQ(read.tally.odd, tally.odd);
        EXPECT_EQ(read.tally.characters, tally.characters);
        EXPECT_EQ(read.tally.endsInCtrlZ, tally.endsInCtrlZ);
      }
    }
  }
}

TEST(PlainTextPieces, PiecesEndAfterALineFeedOfTheirEncodingAndNoneButTheFirstStartsWithAMark) {
  for (const Page& page : kPages) {
    const std::string_view mark = codec::byteOrderMark(page.encoding);
    // Left empty where the encoding has no mark, since iconv could not write U+FEFF there.
    const std::string m(mark.empty() ? "" : "\xEF\xBB\xBF");
    const std::string utf8 = m + "один\n" + m + " два\nтри\r\nчетыре\n\n" + m + "пять\nшесть";
    const std::string bytes = *iconvFromUtf8(page.iconvName, utf8);
    const std::vector<std::string_view> pieces = readers::linePieces(bytes, page.encoding, 5);
    ASSERT_GE(pieces.size(), 2u) << page.iconvName;
    std::string joined;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
      joined += pieces[k];
      // Every string starts with an empty view, so encodings without a mark have to be left out of
      // this check.
      if (k > 0 && !mark.empty()) {
        EXPECT_FALSE(pieces[k].starts_with(mark)) << page.iconvName;
      }
      // The last piece ends where the text does, here after "шесть" with no line feed.
      if (k + 1 == pieces.size()) continue;
      // Decoding the piece alone also shows that the cut falls between characters: in UTF-16LE a
      // line feed is 0A 00, and a cut after the 0A would split it.
      const std::u16string characters = codec::decodeText(pieces[k], page.encoding);
      EXPECT_TRUE(characters.ends_with(u'\n')) << page.iconvName << " piece " << k;
    }
    // Put together in order, the pieces give back the input, with no byte lost, repeated or moved.
    EXPECT_EQ(joined, bytes);
  }
}

TEST(PlainTextPieces, ATextWithoutLineFeedsIsOnePiece) {
  EXPECT_EQ(readers::linePieces("one\rtwo\rthree", TextEncoding::Utf8, 4).size(), 1u);
  // Empty input still makes one piece, not none, and a lone "\r" is no place to cut.
  EXPECT_EQ(readers::linePieces("", TextEncoding::Utf8, 4).size(), 1u);
  // A line feed's bytes astride two UTF-16 characters part nothing.
  const std::string astride("\x00\x0A\x0A\x00", 4);
  EXPECT_EQ(readers::linePieces(astride, TextEncoding::Utf16Le, 4).size(), 1u);
}

TEST(PlainTextPieces, UTF8IsToldInPiecesAsInTheWholeText) {
  const std::string lines = "first line\nвторая строка\n";
  const std::string ascii = "plain line\n";
  // Pure ASCII counts as not UTF-8, so one piece's verdict is not enough: a character beyond ASCII
  // in one piece settles it for the rest, and a malformed sequence in one spoils the whole. With
  // "\n\x80" the cut may fall right before the stray byte, which must still be noticed at the
  // start of its piece.
  const struct {
    std::string text;
    bool utf8;
  } cases[] = {
      {lines + lines + lines, true},
      {ascii + ascii + ascii + ascii, false},
      {ascii + ascii + "\xEF\xBB\xBF" + ascii, true},  // U+FEFF inside is a character beyond ASCII
      {"\xEF\xBB\xBF" + ascii + ascii + ascii, true},
      {ascii + ascii + ascii + "ещё", true},
      {lines + lines + "\xC3\n" + lines, false},  // a sequence cut short by a line feed
      {lines + lines + "\n\x80" + lines, false},  // a continuation byte at a line's start
      {lines + lines + lines + "\xD0", false},    // cut short at the end
      {lines + "\xE0\x80\x80\n" + lines, false},  // an overlong form
  };
  for (const auto& c : cases) {
    // The whole-text verdict is held to the table first, so that a mismatch below points to the
    // cutting.
    ASSERT_EQ(rtf::looksLikeUtf8(c.text), c.utf8) << c.text;
    for (std::size_t pieces = 1; pieces <= 6; ++pieces)
      EXPECT_EQ(readers::looksLikeUtf8(c.text, pieces), c.utf8) << c.text << " in " << pieces;
  }
}

}  // namespace
