/*
 * Turns a text position into a wrapped line number by storing line counts in the document's
 * blocks, from which firstLineNumber() follows. An edit only records which positions are stale;
 * the next query measures those blocks from the top down to its position, then reads the line. One
 * query forces the layout that far, the other gives up where the layout has not been.
 */
#include "lineindex.h"

#include "slicedlayout.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <climits>

LineIndex::LineIndex(QTextDocument* document) : QObject(document), document_(document) {
  dirtyTo_ = INT_MAX;
  connect(document, &QTextDocument::contentsChange, this, &LineIndex::noteChange);
}

void LineIndex::noteChange(int position, int removed, int added) {
  if (dirtyFrom_ > dirtyTo_) {
    dirtyFrom_ = position;
    dirtyTo_ = position + added;
    return;
  }
  // Carries the old range over to positions after the edit: with [10, 20] stale, replacing 3
  // characters at 5 by 1 gives [5, 18].
  auto shift = [&](int p, int inside) {
    if (p < position) return p;
    if (p >= position + removed) return p - removed + added;
    return inside;
  };
  // INT_MAX stands for the end of the text; shifting it could overflow.
  if (dirtyTo_ != INT_MAX) dirtyTo_ = shift(dirtyTo_, position + added);
  dirtyFrom_ = std::min(shift(dirtyFrom_, position), position);
  dirtyTo_ = std::max(dirtyTo_, position + added);
}

bool LineIndex::measureUpTo(int position, bool layOut) {
  // A new width or default font lays out every block anew.
  if (document_->textWidth() != width_ || document_->defaultFont() != font_) {
    width_ = document_->textWidth();
    font_ = document_->defaultFont();
    dirtyFrom_ = 0;
    dirtyTo_ = INT_MAX;
  }
  // Stale blocks after the position can wait, since a line number depends only on the blocks
  // before it.
  if (dirtyFrom_ > dirtyTo_ || dirtyFrom_ > position) return true;
  QAbstractTextDocumentLayout* layout = document_->documentLayout();
  const int last = std::min(dirtyTo_, position);
  QTextBlock block = document_->findBlock(dirtyFrom_);
  // Laying out the last block lays out every block before it as well.
  if (layOut) layout->blockBoundingRect(document_->findBlock(last));
  for (; block.isValid() && block.position() <= last; block = block.next()) {
    if (!SlicedLayout::laidOut(block)) {
      if (!layOut) {
        // The next query resumes at this block; the counts above it stay valid.
        dirtyFrom_ = block.position();
        return false;
      }
      layout->blockBoundingRect(block);
    }
    block.setLineCount(std::max(1, block.layout()->lineCount()));
    dirtyFrom_ = block.position() + block.length();
  }
  return true;
}

LineIndex::Line LineIndex::lineAt(int position) const {
  const QTextBlock block = document_->findBlock(position);
  if (!block.isValid()) return {};
  const QTextLine line = block.layout()->lineForTextPosition(position - block.position());
  if (!line.isValid()) return {block.firstLineNumber(), block.position()};
  return {block.firstLineNumber() + line.lineNumber(), block.position() + line.textStart()};
}

LineIndex::Line LineIndex::lineOf(int position) {
  position = std::clamp(position, 0, std::max(0, document_->characterCount() - 1));
  measureUpTo(position, true);
  return lineAt(position);
}

std::optional<LineIndex::Line> LineIndex::laidOutLineOf(int position) {
  position = std::clamp(position, 0, std::max(0, document_->characterCount() - 1));
  // Without a page the layout lays nothing out, and asking costs nothing.
  if (document_->pageSize().isNull()) return lineOf(position);
  // Both checks are needed: measuring succeeds at once when the stale range starts after the
  // position, even if the block there has no lines at present.
  if (!measureUpTo(position, false) || !SlicedLayout::laidOut(document_->findBlock(position)))
    return std::nullopt;
  return lineAt(position);
}
