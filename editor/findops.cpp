/*
 * Replaces matches of one length as a single undo step, the inserted text taking the format of its
 * match's first character.
 */
#include "findops.h"

#include "lazyrelayout.h"

#include <QTextCursor>
#include <QTextDocument>

QString searchableText(const QTextDocument& document) { return document.toRawText(); }

void replaceMatches(RichEdit& edit, const std::vector<int>& starts, int length, const QString& replacement) {
  if (starts.empty() || length <= 0) return;
  QTextDocument& document = *edit.document();
  const int spanned = starts.back() + length - starts.front();
  const LazyRelayout later(document, starts.size() > 1 && spanned > RichEdit::kLazyRelayoutFrom);
  QTextCursor cursor(&document);
  cursor.beginEditBlock();
  // The starts must ascend, and going from last to first keeps the earlier ones valid: with starts
  // 2 and 10, turning 3 characters into 5 at 2 first would shift the second match to 12.
  for (auto it = starts.rbegin(); it != starts.rend(); ++it) {
    // A cursor's format is that of the character before it: here the first one replaced.
    cursor.setPosition(*it + 1);
    const QTextCharFormat first = cursor.charFormat();
    cursor.setPosition(*it);
    cursor.setPosition(*it + length, QTextCursor::KeepAnchor);
    if (replacement.isEmpty())
      cursor.removeSelectedText();
    else
      cursor.insertText(replacement, first);
  }
  cursor.endEditBlock();
}
