#pragma once

// What Find and Replace do to the editor's document. Positions count as the control's do,
// each paragraph break one character.

#include "richedit.h"

#include <QString>

#include <vector>

/// The document's text as positions count it: a paragraph break is U+2029, position i is
/// character i. Read from the document's own buffer, without laying anything out.
QString searchableText(const QTextDocument& document);

/// Replaces each [start, start + length) of `starts` (in order, not overlapping) with
/// `replacement`, set in the format of the first character it replaces, as one step of the undo
/// history. The edits go from the end backwards, so that each start still stands where it was
/// found; a change over much of the text is laid out anew in steps, as a loaded text is.
void replaceMatches(RichEdit& edit, const std::vector<int>& starts, int length, const QString& replacement);
