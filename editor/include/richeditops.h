#pragma once

// The operations the program performs on its editor control. Each takes the control first;
// positions are character positions from the start of the text, paragraph breaks counting one.

#include "richedit.h"

#include <optional>

/// A selection: {start, end}, start <= end, end exclusive.
struct SelRange {
  int start = 0;
  int end = 0;
  bool operator==(const SelRange&) const = default;
};

/// The caret's place: 0-based wrapped line and column of the end of the selection.
struct CaretPos {
  int line = 0;
  int column = 0;
  bool operator==(const CaretPos&) const = default;
};

/// Gives the keyboard focus back to the control and shows its caret.
void focusEditor(RichEdit& edit);
SelRange selectionRange(RichEdit& edit);
/// The selection's length; 0 for a bare caret.
int selectionLength(RichEdit& edit);
/// Line and column of the selection's end, counting lines as wrapped at the control's width.
CaretPos caretLinePos(RichEdit& edit);
/// caretLinePos once the layout has reached the selection's end, and nothing before. Asking lays
/// nothing out; instead the control lays the text out down there between events and raises
/// lineLaidOut() when it gets there.
std::optional<CaretPos> laidOutLinePos(RichEdit& edit);

/// Sets the text by the set-value rule: an equal text changes nothing; blank text empties the
/// control; trailing spaces go; the rest replaces the whole content in the default format.
void setValue(RichEdit& edit, const QString& value);
/// Sets the background; a colour not given changes nothing.
void setBackground(RichEdit& edit, const std::optional<doc::Color>& color);
