/*
 * Decodes the bytes of a plain text file, judges by the characters whether they are text at all,
 * and builds a document from them. The encoding is the caller's or a detected one; when a detected
 * single-byte page fails the test, the other code pages are tried. Decoding and building go piece
 * by piece, while the verdict rests on the tally of the whole.
 */
#include "plaintextfile.h"

#include "encodingdetection.h"
#include "plaintextpieces.h"
#include "textdecoding.h"

#include <algorithm>
#include <array>

namespace readers {
namespace {

using codec::TextEncoding;

bool isLetter(char16_t ch) {
  // The two exceptions are the multiplication and division signs, which lie among the accented
  // Latin letters.
  return (ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z') ||
         (ch >= 0x00C0 && ch < 0x0250 && ch != 0x00D7 && ch != 0x00F7) || (ch >= 0x0400 && ch < 0x0530);
}

bool isBoxDrawing(char16_t ch) { return ch >= 0x2500 && ch < 0x25A0; }

bool mostlyLetters(std::string_view bytes, TextEncoding page) {
  std::size_t upper = 0;
  std::size_t letters = 0;
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x80) continue;
    ++upper;
    const char16_t ch = codec::decodeByte(page, b);
    if (isLetter(ch) || (page == TextEncoding::Cp866 && isBoxDrawing(ch))) ++letters;
  }
  // Exactly half is not enough: of 10 upper bytes 6 must count. Pure ASCII passes.
  return upper == 0 || letters * 2 > upper;
}

constexpr std::array kCodePages = {TextEncoding::Windows1251, TextEncoding::Koi8R,
                                   TextEncoding::Koi8U,       TextEncoding::Cp866,
                                   TextEncoding::Iso8859_5,   TextEncoding::MacCyrillic};

// The tally's verdict: no NUL, control characters and unread ones at most one in a hundred
// (Ctrl+Z at the end aside), and in a single-byte page the bytes above ASCII mostly letters.
bool isTextBy(const CharacterTally& tally, std::string_view bytes, TextEncoding encoding) {
  if (tally.hasNul) return false;
  const std::size_t ctrlZ = tally.endsInCtrlZ ? 1 : 0;
  // A final Ctrl+Z is itself counted as odd, so neither subtraction goes below zero. Of 200
  // characters two odd ones pass, three fail.
  if ((tally.odd - ctrlZ) * 100 > tally.characters - ctrlZ) return false;
  return !codec::isSingleByte(encoding) || mostlyLetters(bytes, encoding);
}

}  // namespace

bool isText(std::string_view bytes, std::u16string_view characters, TextEncoding encoding) {
  return isTextBy(tallyOf(characters), bytes, encoding);
}

ReadOutcome readPlainTextFile(std::string_view bytes, std::optional<TextEncoding> forced) {
  TextEncoding encoding = forced.value_or(detectEncoding(bytes));
  const std::size_t pieces = piecesFor(bytes.size());
  DecodedText decoded = decodePieces(bytes, encoding, pieces);
  if (!isTextBy(decoded.tally, bytes, encoding)) {
    if (forced || !codec::isSingleByte(encoding)) return ReadError::NotText;
    // The first page that passes wins, so the order of kCodePages matters.
    const auto other = std::find_if(kCodePages.begin(), kCodePages.end(), [&](TextEncoding page) {
      return page != encoding && isText(bytes, codec::decodeText(bytes, page), page);
    });
    if (other == kCodePages.end()) return ReadError::NotText;
    encoding = *other;
    decoded = decodePieces(bytes, encoding, pieces);
  }
  ReadResult result;
  result.document = documentOfPieces(decoded, doc::CharFormat{});
  result.encoding = encoding;
  return result;
}

}  // namespace readers
