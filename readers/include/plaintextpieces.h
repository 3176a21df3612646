#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "styledtext.h"
#include "textencoding.h"

namespace readers {

/// What tells a text from other bytes among its characters: a NUL, and how many are control
/// characters (other than tab, line ends and form feed) or characters the encoding could not
/// read; the last one apart, since an old text may end in Ctrl+Z.
struct CharacterTally {
  bool hasNul = false;
  std::size_t odd = 0;
  std::size_t characters = 0;
  bool endsInCtrlZ = false;

  /// The tally of these characters followed by those of `next`.
  void add(const CharacterTally& next);
};

/// The tally of a text's characters.
CharacterTally tallyOf(std::u16string_view characters);

/// The bytes parted into at most `count` pieces of about the same size, each but the last
/// ending right after a line feed in `encoding` and none but the first starting with the
/// encoding's byte-order mark, so that each decodes on its own into its share of the text.
std::vector<std::string_view> linePieces(std::string_view bytes, codec::TextEncoding encoding,
                                         std::size_t count);

/// A text's characters as its pieces decode (see linePieces), with their tally.
struct DecodedText {
  std::vector<std::u16string> pieces;
  CharacterTally tally;
};

/// How many pieces a text of `bytes` is read in: one for a short text, one per core for a novel.
std::size_t piecesFor(std::size_t bytes);

/// The bytes in `encoding`, parted into up to `pieces` pieces, each decoded and tallied on a
/// core of its own: the characters and the tally of decoding them whole, in any number of pieces.
DecodedText decodePieces(std::string_view bytes, codec::TextEncoding encoding, std::size_t pieces);

/// The document rtf::documentOfText makes of the whole text, made piece by piece on the cores.
doc::Document documentOfPieces(const DecodedText& text, const doc::CharFormat& format);

/// A plain text in `encoding` as the document of its lines, with the tally of its characters.
struct TextLines {
  doc::Document document;
  CharacterTally tally;
};

/// decodePieces, then documentOfPieces: the same document, paragraph for paragraph, and the same
/// tally as reading the text whole, in any number of pieces.
TextLines readTextLines(std::string_view bytes, codec::TextEncoding encoding, const doc::CharFormat& format,
                        std::size_t pieces);

/// Whether the bytes start with UTF-8's byte-order mark or are well-formed UTF-8 with a character
/// beyond ASCII, as rtf::looksLikeUtf8 says, checked in up to `pieces` pieces on their own cores.
bool looksLikeUtf8(std::string_view bytes, std::size_t pieces);

}  // namespace readers
