#pragma once

// Reading and writing the character format of the editor's selection.

#include "richedit.h"

#include <cstdint>

/// The eight values of a character format as the program reads them.
struct FontRecord {
  QString face;
  int size = 0;  // whole points, half-points / 2 rounded down
  bool bold = false;
  bool italic = false;
  int color = 0;  // red + green * 256 + blue * 65536
  bool underline = false;
  bool strikeOut = false;
  int charset = 0;
  bool operator==(const FontRecord&) const = default;
};

/// Attribute bits of a format mask.
namespace fontmask {
inline constexpr std::uint32_t kBold = 0x1;
inline constexpr std::uint32_t kItalic = 0x2;
inline constexpr std::uint32_t kUnderline = 0x4;
inline constexpr std::uint32_t kStrikeOut = 0x8;
inline constexpr std::uint32_t kCharset = 0x08000000;
inline constexpr std::uint32_t kFace = 0x20000000;
inline constexpr std::uint32_t kColor = 0x40000000;
inline constexpr std::uint32_t kSize = 0x80000000;
inline constexpr std::uint32_t kAll =
    kBold | kItalic | kUnderline | kStrikeOut | kCharset | kFace | kColor | kSize;
}  // namespace fontmask

/// The record of the selection; for a bare caret, the format typed text would get. A mixed
/// attribute reads as the first selected character has it.
FontRecord charFormatOf(RichEdit& edit);
/// The record of the control's default format, the one an emptied control types with.
FontRecord defaultCharFormat(RichEdit& edit);

/// The attributes that are the same throughout the selection (all of them for a bare caret).
std::uint32_t uniformMask(RichEdit& edit);

/// The text a format goes to.
enum class FormatScope {
  /// The selection, or for a bare caret the text typed next.
  Selection,
  WholeText,
};

/// Applies a format. Only the attributes in `mask` change; mask 0 means the attributes uniform
/// over the selection. Size 0 and an empty face leave sizes and faces as they are; the character
/// set never changes. In plain-text mode the format always goes to the whole text. The change
/// is one step of the undo history.
bool setCharFormat(RichEdit& edit, FormatScope scope, const QString& face, int size, bool bold, bool italic,
                   int color, bool underline, bool strikeOut, std::uint32_t mask = 0);

/// Merges the attributes of `format` named in `mask` into the text of `scope`, leaving every
/// other attribute as it is.
bool mergeCharFormat(RichEdit& edit, FormatScope scope, const FontRecord& format, std::uint32_t mask);

/// Switches bold for the selection (or the whole text), leaving every other attribute.
bool setBold(RichEdit& edit, bool state, bool whole = false);
/// Switches underline for the selection (or the whole text), leaving every other attribute.
bool setUnderline(RichEdit& edit, bool state, bool whole = false);
