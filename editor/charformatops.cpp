/*
 * Reads and changes the character format of an editor's selection, caret or whole text. Reading
 * walks the selection's fragments and yields the first one's format plus a mask of the attributes
 * that all of them share. The setters end in setCharFormat, which trims the mask, builds a Qt
 * format holding just the masked properties and merges it where the scope, text mode and selection
 * direct.
 */
#include "charformatops.h"

#include "documentmapper.h"
#include "lazyrelayout.h"
#include "qtcolor.h"
#include "richeditops.h"

#include <QFont>
#include <QTextBlock>
#include <QTextCursor>

#include <algorithm>
#include <vector>

namespace {

// The size is in whole points, so an odd half-point count loses its half: 21 becomes 10.
FontRecord recordOf(const rtf::CharFormat& format) {
  return FontRecord{
      QString::fromStdString(format.face), format.halfPoints / 2, format.bold,      format.italic,
      colorNumber(format.color),           format.underline,      format.strikeOut, format.charset};
}

std::uint32_t differences(const rtf::CharFormat& a, const rtf::CharFormat& b) {
  using namespace fontmask;
  std::uint32_t diff = 0;
  if (a.face != b.face) diff |= kFace;
  if (a.halfPoints != b.halfPoints) diff |= kSize;
  if (a.bold != b.bold) diff |= kBold;
  if (a.italic != b.italic) diff |= kItalic;
  if (a.underline != b.underline) diff |= kUnderline;
  if (a.strikeOut != b.strikeOut) diff |= kStrikeOut;
  if (!(a.color == b.color)) diff |= kColor;
  if (a.charset != b.charset) diff |= kCharset;
  return diff;
}

/// The selection's format (its first character's) and the mask of attributes it shares throughout.
struct SelectionFormat {
  rtf::CharFormat format;
  // Starts with every bit set; the walk over the selection only clears bits.
  std::uint32_t uniform = fontmask::kAll;
};

SelectionFormat selectionFormat(RichEdit& edit) {
  const QTextCursor cursor = edit.textCursor();
  const rtf::CharFormat& fallback = edit.defaultFormat();
  // This is the answer without a selection, and also when the selection covers no fragment, such
  // as a lone paragraph break.
  SelectionFormat out{DocumentMapper::fromQt(cursor.charFormat(), fallback)};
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
      // Fragments that merely touch the selection do not count: for a selection from 5 to 9, one
      // covering 0 to 5 is skipped here and one starting at 9 ends the block's loop.
      if (fragment.position() + fragment.length() <= start) continue;
      if (fragment.position() >= end) break;
      const int index = fragment.charFormatIndex();
      if (std::find(seen.begin(), seen.end(), index) != seen.end()) continue;
      const rtf::CharFormat format = DocumentMapper::fromQt(fragment.charFormat(), fallback);
      // The first fragment sets the reference. Later ones are compared with it alone, which is
      // enough: an attribute equal to the reference everywhere is equal throughout.
      if (seen.empty())
        out.format = format;
      else
        out.uniform &= ~differences(out.format, format);
      seen.push_back(index);
    }
  }
  return out;
}

// Properties outside the mask stay unset, so merging the result leaves them as they are in the
// text.
QTextCharFormat qtChanges(std::uint32_t mask, const QString& face, int size, bool bold, bool italic,
                          int color, bool underline, bool strikeOut) {
  using namespace fontmask;
  QTextCharFormat f;
  if (mask & kFace) f.setFontFamilies(QStringList{face});
  if (mask & kSize) f.setFontPointSize(size);
  if (mask & kBold) f.setFontWeight(bold ? QFont::Bold : QFont::Normal);
  if (mask & kItalic) f.setFontItalic(italic);
  if (mask & kUnderline) f.setFontUnderline(underline);
  if (mask & kStrikeOut) f.setFontStrikeOut(strikeOut);
  if (mask & kColor) {
    f.setForeground(toQColor(colorFromNumber(color)));
  }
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

std::uint32_t uniformMask(RichEdit& edit) { return selectionFormat(edit).uniform; }

bool setCharFormat(RichEdit& edit, FormatScope scope, const QString& face, int size, bool bold, bool italic,
                   int color, bool underline, bool strikeOut, std::uint32_t mask) {
  using namespace fontmask;
  // A zero mask means the attributes uniform over the selection: if it mixes bold and normal text,
  // the bold bit is missing and each part keeps its weight. The selection decides this even when
  // the scope is the whole text.
  if (mask == 0) mask = uniformMask(edit);
  // A size of zero or less, or an empty face, means "leave unchanged". Trimming after the default
  // mask is filled in covers both kinds of mask.
  if (size <= 0) mask &= ~kSize;
  if (face.isEmpty()) mask &= ~kFace;
  mask &= ~kCharset;
  const QTextCharFormat change = qtChanges(mask, face, size, bold, italic, color, underline, strikeOut);
  // In plain mode the change goes to the whole text, whatever scope was asked for.
  if (scope == FormatScope::WholeText || edit.textMode() == RichEdit::TextMode::Plain) {
    applyToWholeText(edit, change);
    return true;
  }
  QTextCursor cursor = edit.textCursor();
  if (!cursor.hasSelection()) {
    edit.mergeCurrentCharFormat(change);
    return true;
  }
  edit.applyFormat(cursor, change);
  return true;
}

// The record's charset is not passed on, and a zero mask keeps its meaning from setCharFormat.
bool mergeCharFormat(RichEdit& edit, FormatScope scope, const FontRecord& format, std::uint32_t mask) {
  return setCharFormat(edit, scope, format.face, format.size, format.bold, format.italic, format.color,
                       format.underline, format.strikeOut, mask);
}

// The record's other fields hold mere defaults; the single-bit mask keeps them from reaching the
// text.
bool setBold(RichEdit& edit, bool state, bool whole) {
  FontRecord change;
  change.bold = state;
  return mergeCharFormat(edit, whole ? FormatScope::WholeText : FormatScope::Selection, change,
                         fontmask::kBold);
}

bool setUnderline(RichEdit& edit, bool state, bool whole) {
  FontRecord change;
  change.underline = state;
  return mergeCharFormat(edit, whole ? FormatScope::WholeText : FormatScope::Selection, change,
                         fontmask::kUnderline);
}
