/*
 * Reads the character format of the editor's selection and merges partial changes into it, going
 * between Qt's formats and the program's own records. Reads of the selection go through one
 * helper, which yields the first character's format together with flags for what stays the same
 * throughout. A change is turned into a Qt format holding just the properties given, then merged
 * into the selection, the whole text or the format for typing at the caret. Bold and underline are
 * shortcuts into that same merge.
 */
#include "charformatops.h"

#include "documentmapper.h"
#include "installedfamily.h"
#include "lazyrelayout.h"
#include "qtcolor.h"

#include <QFont>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>
#include <vector>

namespace {

FontRecord recordOf(const doc::CharFormat& format) {
  return FontRecord{QString::fromStdString(format.face),
                    format.halfPoints / 2,
                    format.bold,
                    format.italic,
                    format.color,
                    format.underline,
                    format.strikeOut,
                    format.charset};
}

// Sizes are compared in half-points, so runs of 18 and 19 count as different although both read as
// 9 whole points in a record.
UniformAttributes sameIn(const doc::CharFormat& a, const doc::CharFormat& b) {
  return {.face = a.face == b.face,
          .size = a.halfPoints == b.halfPoints,
          .bold = a.bold == b.bold,
          .italic = a.italic == b.italic,
          .underline = a.underline == b.underline,
          .strikeOut = a.strikeOut == b.strikeOut,
          .color = a.color == b.color,
          .charset = a.charset == b.charset};
}

// A flag can go from true to false here but not back, so one differing format settles that
// attribute for the whole selection.
void keepOnly(UniformAttributes& uniform, const UniformAttributes& same) {
  uniform.face &= same.face;
  uniform.size &= same.size;
  uniform.bold &= same.bold;
  uniform.italic &= same.italic;
  uniform.underline &= same.underline;
  uniform.strikeOut &= same.strikeOut;
  uniform.color &= same.color;
  uniform.charset &= same.charset;
}

/// The selection's format (its first character's) and the attributes it shares throughout.
struct SelectionFormat {
  doc::CharFormat format;
  UniformAttributes uniform;
};

// A bare caret, or a selection that holds no fragment (just a paragraph break), keeps the cursor's
// own format with every flag true.
SelectionFormat selectionFormat(RichEdit& edit) {
  const QTextCursor cursor = edit.textCursor();
  const doc::CharFormat& fallback = edit.defaultFormat();
  SelectionFormat out{DocumentMapper::fromQt(cursor.charFormat(), fallback), {}};
  if (!cursor.hasSelection()) return out;
  const int start = cursor.selectionStart();
  const int end = cursor.selectionEnd();
  // A long selection has thousands of fragments but only a handful of distinct formats:
  // each format is compared once.
  std::vector<int> seen;
  const QTextDocument* document = edit.document();
  for (QTextBlock block = document->findBlock(start); block.isValid() && block.position() < end;
       block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      // The walk begins at the start of the block, before the selection: with start 5, a fragment
      // at 0 of length 5 ends at 5 and is skipped, while one of length 6 counts.
      if (fragment.position() + fragment.length() <= start) continue;
      if (fragment.position() >= end) break;
      const int index = fragment.charFormatIndex();
      if (std::find(seen.begin(), seen.end(), index) != seen.end()) continue;
      const doc::CharFormat format = DocumentMapper::fromQt(fragment.charFormat(), fallback);
      // The first format is the yardstick for the later ones; comparing neighbours with each other
      // would add nothing.
      if (seen.empty())
        out.format = format;
      else
        keepOnly(out.uniform, sameIn(out.format, format));
      seen.push_back(index);
    }
  }
  return out;
}

QTextCharFormat qtChange(const CharFormatChange& change) {
  QTextCharFormat f;
  // The family that draws and the face the document names go in together: fromQt prefers the named
  // face, so with the family alone the old face would still be read back.
  if (change.face) {
    f.setFontFamilies(QStringList{installedFamily(*change.face)});
    f.setProperty(DocumentMapper::kFaceProperty, *change.face);
  }
  if (change.size) f.setFontPointSize(*change.size);
  if (change.bold) f.setFontWeight(*change.bold ? QFont::Bold : QFont::Normal);
  if (change.italic) f.setFontItalic(*change.italic);
  if (change.underline) f.setFontUnderline(*change.underline);
  if (change.strikeOut) f.setFontStrikeOut(*change.strikeOut);
  if (change.color) f.setForeground(toQColor(*change.color));
  return f;
}

void applyToWholeText(RichEdit& edit, const QTextCharFormat& change) {
  // A cursor moved to the end would have the whole document laid out to learn where it stands.
  const LazyRelayout later(*edit.document(), edit.textLength() > RichEdit::kLazyRelayoutFrom);
  QTextCursor all(edit.document());
  all.select(QTextCursor::Document);
  edit.applyFormat(all, change, true);
  // Text typed at the caret follows the same format.
  if (!edit.textCursor().hasSelection()) edit.mergeCurrentCharFormat(change);
}

}  // namespace

FontRecord charFormatOf(RichEdit& edit) { return recordOf(selectionFormat(edit).format); }

FontRecord defaultCharFormat(RichEdit& edit) { return recordOf(edit.defaultFormat()); }

UniformAttributes uniformAttributes(RichEdit& edit) { return selectionFormat(edit).uniform; }

void mergeCharFormat(RichEdit& edit, FormatScope scope, const CharFormatChange& change) {
  const QTextCharFormat qt = qtChange(change);
  if (scope == FormatScope::WholeText) {
    applyToWholeText(edit, qt);
    return;
  }
  QTextCursor cursor = edit.textCursor();
  if (!cursor.hasSelection()) {
    edit.mergeCurrentCharFormat(qt);
    return;
  }
  edit.applyFormat(cursor, qt);
}

void setBold(RichEdit& edit, bool on) { mergeCharFormat(edit, FormatScope::Selection, {.bold = on}); }

void setUnderline(RichEdit& edit, bool on) {
  mergeCharFormat(edit, FormatScope::Selection, {.underline = on});
}
