#include "plaintextpieces.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <iterator>
#include <string>

#include "oncores.h"
#include "plaintextreader.h"
#include "textdecoding.h"
#include "utf8.h"

namespace readers {
namespace {

using codec::TextEncoding;

// Below this many bytes a thread costs more than it saves.
constexpr std::size_t kBytesPerThread = 256 * 1024;

bool isControl(char16_t ch) {
  return (ch < 0x20 && ch != u'\t' && ch != u'\n' && ch != u'\r' && ch != u'\f') || ch == 0x7F;
}

// The bytes of a line feed in the encoding, and the step between its characters' starts.
struct LineFeed {
  std::string_view bytes;
  std::size_t step;
};

LineFeed lineFeedOf(TextEncoding encoding) {
  using namespace std::string_view_literals;
  if (encoding == TextEncoding::Utf16Le) return {"\n\0"sv, 2};
  if (encoding == TextEncoding::Utf16Be) return {"\0\n"sv, 2};
  return {"\n"sv, 1};
}

// The end of the piece that should end about `at`: right after the next line feed from there
// whose next piece does not begin with a byte-order mark; the end of the bytes when there is none.
std::size_t pieceEnd(std::string_view bytes, std::size_t at, const LineFeed& feed, std::string_view mark) {
  at -= at % feed.step;
  while (at < bytes.size()) {
    const std::size_t found = bytes.find(feed.bytes, at);
    if (found == std::string_view::npos) return bytes.size();
    if (found % feed.step != 0) {
      at = found + 1;
      continue;
    }
    const std::size_t end = found + feed.bytes.size();
    if (mark.empty() || !bytes.substr(end).starts_with(mark)) return end;
    at = end;
  }
  return bytes.size();
}

// A piece but the last ends with its line end, which parts it from the next piece, not from a
// line of its own: without it, its last line is the document's last paragraph.
std::u16string_view withoutLastLineEnd(std::u16string_view text) {
  if (text.ends_with(u'\n')) text.remove_suffix(1);
  if (text.ends_with(u'\r')) text.remove_suffix(1);
  return text;
}

// A thread for each piece: there are only as many pieces as the cores given to reading.
void forEachOnCores(std::size_t count, const std::function<void(std::size_t)>& work) {
  cores::forEach(count, count, work);
}

}  // namespace

void CharacterTally::add(const CharacterTally& next) {
  hasNul = hasNul || next.hasNul;
  odd += next.odd;
  characters += next.characters;
  if (next.characters > 0) endsInCtrlZ = next.endsInCtrlZ;
}

CharacterTally tallyOf(std::u16string_view characters) {
  CharacterTally tally;
  tally.characters = characters.size();
  tally.endsInCtrlZ = characters.ends_with(u'\x1A');
  for (const char16_t ch : characters) {
    tally.hasNul = tally.hasNul || ch == 0;
    tally.odd += isControl(ch) || ch == u'\uFFFD';
  }
  return tally;
}

std::vector<std::string_view> linePieces(std::string_view bytes, TextEncoding encoding, std::size_t count) {
  const LineFeed feed = lineFeedOf(encoding);
  const std::string_view mark = codec::byteOrderMark(encoding);
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (std::size_t k = 1; k < count && start < bytes.size(); ++k) {
    const std::size_t end = pieceEnd(bytes, std::max(start, bytes.size() / count * k), feed, mark);
    if (end >= bytes.size()) break;
    pieces.push_back(bytes.substr(start, end - start));
    start = end;
  }
  pieces.push_back(bytes.substr(start));
  return pieces;
}

std::size_t piecesFor(std::size_t bytes) { return cores::threadsFor(bytes, kBytesPerThread); }

DecodedText decodePieces(std::string_view bytes, TextEncoding encoding, std::size_t count) {
  const std::vector<std::string_view> pieces = linePieces(bytes, encoding, count);
  DecodedText decoded;
  decoded.pieces.resize(pieces.size());
  std::vector<CharacterTally> tallies(pieces.size());
  forEachOnCores(pieces.size(), [&](std::size_t k) {
    decoded.pieces[k] = codec::decodeText(pieces[k], encoding);
    tallies[k] = tallyOf(decoded.pieces[k]);
  });
  for (const CharacterTally& tally : tallies) decoded.tally.add(tally);
  return decoded;
}

doc::Document documentOfPieces(const DecodedText& text, const doc::CharFormat& format) {
  const std::vector<std::u16string>& pieces = text.pieces;
  std::vector<doc::Document> documents(pieces.size());
  forEachOnCores(pieces.size(), [&](std::size_t k) {
    const bool last = k + 1 == pieces.size();
    documents[k] =
        rtf::documentOfText(last ? std::u16string_view(pieces[k]) : withoutLastLineEnd(pieces[k]), format);
  });
  doc::Document whole = std::move(documents.front());
  std::size_t paragraphs = 0;
  for (const doc::Document& piece : documents) paragraphs += piece.paragraphs.size();
  whole.paragraphs.reserve(paragraphs);
  for (std::size_t k = 1; k < documents.size(); ++k) {
    std::vector<doc::Paragraph>& more = documents[k].paragraphs;
    whole.paragraphs.insert(whole.paragraphs.end(), std::make_move_iterator(more.begin()),
                            std::make_move_iterator(more.end()));
  }
  return whole;
}

TextLines readTextLines(std::string_view bytes, TextEncoding encoding, const doc::CharFormat& format,
                        std::size_t count) {
  const DecodedText decoded = decodePieces(bytes, encoding, count);
  return TextLines{documentOfPieces(decoded, format), decoded.tally};
}

bool looksLikeUtf8(std::string_view bytes, std::size_t count) {
  const std::vector<std::string_view> pieces = linePieces(bytes, TextEncoding::Utf8, count);
  if (pieces.size() == 1) return rtf::looksLikeUtf8(bytes);
  if (bytes.starts_with(codec::byteOrderMark(TextEncoding::Utf8))) return true;
  // In well-formed UTF-8 a byte beyond ASCII belongs to a character beyond it. No sequence
  // runs over a line feed, so each piece is well-formed or not on its own.
  std::vector<char> wellFormed(pieces.size());
  std::vector<char> beyondAscii(pieces.size());
  forEachOnCores(pieces.size(), [&](std::size_t k) {
    wellFormed[k] = codec::isValidUtf8(pieces[k]);
    beyondAscii[k] = std::any_of(pieces[k].begin(), pieces[k].end(),
                                 [](char c) { return (static_cast<unsigned char>(c) & 0x80u) != 0; });
  });
  return std::all_of(wellFormed.begin(), wellFormed.end(), [](char well) { return well != 0; }) &&
         std::any_of(beyondAscii.begin(), beyondAscii.end(), [](char beyond) { return beyond != 0; });
}

}  // namespace readers
