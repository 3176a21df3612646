#pragma once

// Reading the character format of the editor's selection and merging changes into it.

#include "richedit.h"

#include <optional>

/// The eight values of a character format as the program reads them.
struct FontRecord {
  QString face;
  int size = 0;  // whole points, half-points / 2 rounded down
  bool bold = false;
  bool italic = false;
  doc::Color color;
  bool underline = false;
  bool strikeOut = false;
  int charset = 0;
  bool operator==(const FontRecord&) const = default;
};

/// Which attributes are the same throughout a selection.
struct UniformAttributes {
  bool face = true;
  bool size = true;
  bool bold = true;
  bool italic = true;
  bool underline = true;
  bool strikeOut = true;
  bool color = true;
  bool charset = true;
  bool operator==(const UniformAttributes&) const = default;
};

/// A change of character format: each attribute given is set, each left out stays as every
/// character has it. The character set never changes.
struct CharFormatChange {
  std::optional<QString> face = std::nullopt;
  std::optional<int> size = std::nullopt;  // whole points
  std::optional<bool> bold = std::nullopt;
  std::optional<bool> italic = std::nullopt;
  std::optional<bool> underline = std::nullopt;
  std::optional<bool> strikeOut = std::nullopt;
  std::optional<doc::Color> color = std::nullopt;
};

/// The record of the selection; for a bare caret, the format typed text would get. A mixed
/// attribute reads as the first selected character has it.
FontRecord charFormatOf(RichEdit& edit);
/// The record of the control's default format, the one an emptied control types with.
FontRecord defaultCharFormat(RichEdit& edit);

/// The attributes that are the same throughout the selection (all of them for a bare caret).
UniformAttributes uniformAttributes(RichEdit& edit);

/// The text a format goes to.
enum class FormatScope {
  /// The selection, or for a bare caret the text typed next.
  Selection,
  WholeText,
};

/// Merges the change into the text of `scope`, leaving every attribute it does not give as it
/// is, as one step of the undo history.
void mergeCharFormat(RichEdit& edit, FormatScope scope, const CharFormatChange& change);

/// Switches bold for the selection, leaving every other attribute.
void setBold(RichEdit& edit, bool on);
/// Switches underline for the selection, leaving every other attribute.
void setUnderline(RichEdit& edit, bool on);
