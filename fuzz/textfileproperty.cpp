/*
 * Checks the plain-text reader on arbitrary bytes against results worked out separately, and
 * returns the first disagreement as a message. checkTextFile first lets the reader choose an
 * encoding, then forces each one in kEncodings, and checkRead compares every document read with
 * the lines the decoded bytes make. checkPieces sets reading in parts against reading whole. Last,
 * valid UTF-8 is decoded and encoded back. Refusals are accepted, except when bytes already read
 * are read again in the encoding taken.
 */
#include "textfileproperty.h"

#include "encodingdetection.h"
#include "encodingnames.h"
#include "plaintextfile.h"
#include "plaintextpieces.h"
#include "plaintextreader.h"
#include "textdecoding.h"
#include "utf8.h"

#include <exception>

namespace fuzzcheck {
namespace {

using codec::TextEncoding;

// Each of these is forced on the input in turn; an encoding left out of the list is never tried
// that way.
constexpr TextEncoding kEncodings[] = {
    TextEncoding::Utf8,        TextEncoding::Utf16Le,   TextEncoding::Utf16Be,
    TextEncoding::Windows1251, TextEncoding::Koi8R,     TextEncoding::Koi8U,
    TextEncoding::Cp866,       TextEncoding::Iso8859_5, TextEncoding::MacCyrillic,
};

// The paragraphs a text's characters make, worked out apart from the reader: each of CR LF, LF
// and CR ends one, and control characters other than the tab are left out.
std::vector<std::u16string> expectedLines(std::u16string_view text) {
  // Starts with one line, so empty text makes one empty paragraph and a text ending in a line feed
  // has an empty last one.
  std::vector<std::u16string> lines(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t ch = text[i];
    if (ch == u'\r' || ch == u'\n') {
      // Skips the LF of a CR LF, which would otherwise end a second line. LF CR is still two ends.
      if (ch == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      lines.emplace_back();
    } else if (ch >= 0x20 || ch == u'\t') {
      lines.back() += ch;
    }
  }
  return lines;
}

Verdict checkRead(std::string_view bytes, const readers::ReadResult& read, TextEncoding encoding) {
  if (read.encoding != encoding)
    return "read in another encoding than " + std::string(codec::displayName(encoding));
  const std::vector<std::u16string> lines = expectedLines(codec::decodeText(bytes, encoding));
  // Compared before the loop below, which indexes the paragraphs by line number.
  if (read.document.paragraphs.size() != lines.size()) {
    return std::to_string(lines.size()) + " lines but " + std::to_string(read.document.paragraphs.size()) +
           " paragraphs in " + std::string(codec::displayName(encoding));
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const doc::Paragraph& p = read.document.paragraphs[i];
    if (p.endFormat != doc::CharFormat{}) return "a paragraph ends in another format than the first";
    // The runs are joined first, so how the reader divides a line into runs does not matter.
    std::u16string text;
    for (const doc::Run& run : p.runs) {
      if (run.format != doc::CharFormat{}) return "a run in another format than the first";
      text += run.text;
    }
    if (text != lines[i]) return "paragraph " + std::to_string(i) + " is not the line its bytes decode to";
  }
  return std::nullopt;
}

// A long text is read in pieces parted at line feeds: any number of them gives the document,
// the tally and the verdict on UTF-8 of the whole.
Verdict checkPieces(std::string_view bytes, TextEncoding encoding) {
  // The whole-text results are worked out once and serve as the measure for both piece counts.
  const std::u16string characters = codec::decodeText(bytes, encoding);
  const doc::Document whole = rtf::documentOfText(characters, doc::CharFormat{});
  const readers::CharacterTally tally = readers::tallyOf(characters);
  for (const std::size_t pieces : {2, 5}) {
    const readers::TextLines read = readers::readTextLines(bytes, encoding, doc::CharFormat{}, pieces);
    if (read.document != whole) return "read in " + std::to_string(pieces) + " pieces, another document";
    if (read.tally.hasNul != tally.hasNul || read.tally.odd != tally.odd ||
        read.tally.characters != tally.characters || read.tally.endsInCtrlZ != tally.endsInCtrlZ)
      return "read in " + std::to_string(pieces) + " pieces, another tally";
    if (readers::looksLikeUtf8(bytes, pieces) != rtf::looksLikeUtf8(bytes))
      return "told UTF-8 in " + std::to_string(pieces) + " pieces otherwise than whole";
  }
  return std::nullopt;
}

}  // namespace

Verdict checkTextFile(std::string_view bytes) {
  // An exception derived from std::exception counts as a failed property and is reported with its
  // text.
  try {
    const TextEncoding found = readers::detectEncoding(bytes);
    const readers::ReadOutcome outcome = readers::readPlainTextFile(bytes, std::nullopt);
    if (const auto* read = std::get_if<readers::ReadResult>(&outcome)) {
      if (!read->encoding) return "a plain text read without its encoding";
      const TextEncoding taken = *read->encoding;
      // The reader may settle on another encoding than detection only when both are single-byte:
      // KOI8-R found and Windows-1251 taken passes, while UTF-16 on one side alone fails.
      if (taken != found && (!codec::isSingleByte(found) || !codec::isSingleByte(taken)))
        return "read in " + std::string(codec::displayName(taken)) + ", found " +
               std::string(codec::displayName(found));
      if (Verdict v = checkRead(bytes, *read, taken)) return v;
      // In UTF-16 a zero byte is ordinary, as in 41 00 for A; in the other encodings it must have
      // led to a refusal.
      if (taken != TextEncoding::Utf16Le && taken != TextEncoding::Utf16Be &&
          bytes.find('\0') != std::string_view::npos)
        return "a text with a NUL byte read in " + std::string(codec::displayName(taken));
      // Naming the encoding just taken must change nothing, so here a refusal fails too.
      const readers::ReadOutcome again = readers::readPlainTextFile(bytes, taken);
      const auto* forced = std::get_if<readers::ReadResult>(&again);
      if (forced == nullptr || forced->document != read->document)
        return "reading in the encoding found gives another document";
    }
    for (const TextEncoding encoding : kEncodings) {
      const readers::ReadOutcome told = readers::readPlainTextFile(bytes, encoding);
      // A forced encoding may be refused; if it is read, the result must report that encoding and
      // hold its lines.
      if (const auto* read = std::get_if<readers::ReadResult>(&told)) {
        if (Verdict v = checkRead(bytes, *read, encoding)) return "forced: " + *v;
      }
    }
    // A line feed of each width and byte order, and of a single-byte page; on the first bytes
    // only, which hold lines enough, so that a long input stays within the fuzzer's time.
    for (const TextEncoding encoding :
         {TextEncoding::Utf8, TextEncoding::Utf16Le, TextEncoding::Utf16Be, TextEncoding::Koi8R}) {
      // The cut may fall inside a character, but the whole and the pieced readings get the same
      // cut bytes. Shorter input is taken entire.
      if (Verdict v = checkPieces(bytes.substr(0, 4096), encoding))
        return std::string(codec::displayName(encoding)) + ": " + *v;
    }
    // Well-formed UTF-8 decodes to characters that encode to the same bytes.
    std::string_view body = bytes;
    // The mark is the three bytes EF BB BF, taken off so that the comparison covers the text
    // alone.
    if (body.starts_with(codec::byteOrderMark(TextEncoding::Utf8))) body.remove_prefix(3);
    if (codec::isValidUtf8(body)) {
      std::string back;
      const std::u16string units = codec::decodeText(body, TextEncoding::Utf8);
      for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t ch = units[i];
        // Joins a surrogate pair: D83D DE00 gives 10000 + F400 + 200 = 1F600, in hex. The low half
        // is not tested, since valid UTF-8 decodes to whole pairs, and the inner ++i steps over
        // it.
        if (ch >= 0xD800 && ch < 0xDC00 && i + 1 < units.size())
          ch = 0x10000 + ((ch - 0xD800) << 10) + (units[++i] - 0xDC00);
        codec::appendUtf8(back, ch);
      }
      if (back != body) return "well-formed UTF-8 does not encode back to its bytes";
    }
  } catch (const std::exception& e) {
    return std::string("an exception: ") + e.what();
  }
  return std::nullopt;
}

}  // namespace fuzzcheck
