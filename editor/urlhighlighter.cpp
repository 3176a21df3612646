/*
 * Shows web addresses in a QTextDocument as blue underlined links by setting format ranges on the
 * block layouts. Each contentsChange signal is turned into a range of blocks, which highlight
 * walks and highlightBlock searches one by one. The block's user state remembers which paragraphs
 * show links, and clear relies on it to find them again.
 */
#include "urlhighlighter.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

namespace {

// A paragraph that showed links carries this state, so that the many that never did are
// passed over without a layout of their own being made for them.
constexpr int kHasLinks = 1;

bool isW(QChar c) { return c == u'w' || c == u'W'; }

// Every address the pattern takes holds a colon or "www.": most paragraphs hold neither.
bool mayHoldAddress(QStringView text) {
  if (text.contains(u':')) return true;
  for (qsizetype dot = text.indexOf(u'.', 3); dot >= 0; dot = text.indexOf(u'.', dot + 1))
    if (isW(text[dot - 1]) && isW(text[dot - 2]) && isW(text[dot - 3])) return true;
  return false;
}

}  // namespace

UrlHighlighter::UrlHighlighter(QObject* parent)
    : QObject(parent),
      pattern_(
          QStringLiteral(
              R"((?:\b(?:https?|ftp|file|news|mailto|telnet|gopher):|\bwww\.)[^\s<>"{}]*[^\s<>"{}.,;:!?)\]'])"),
          QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption) {
  link_.setForeground(QColor(0, 0, 255));
  link_.setFontUnderline(true);
  // This comes after link_ is set up, because setDocument highlights the existing text at once.
  if (auto* edit = qobject_cast<QTextEdit*>(parent)) setDocument(edit->document());
}

void UrlHighlighter::setDocument(QTextDocument* document) {
  if (document_ == document) return;
  if (document_) {
    // The old document is released while document_ still points to it, since clear works on that
    // member.
    disconnect(watch_);
    clear();
  }
  document_ = document;
  if (!document_) return;
  watch_ = connect(document_, &QTextDocument::contentsChange, this, &UrlHighlighter::highlightChange);
  highlight(document_->begin(), document_->lastBlock());
}

void UrlHighlighter::highlightChange(int position, int removed, int added) {
  // A removal looks one position further: 3 characters removed at 10 with none added checks the
  // blocks at 10 and 11. A position past the end finds no block, which highlight takes as "to the
  // end of the document".
  highlight(document_->findBlock(position), document_->findBlock(position + added + (removed > 0 ? 1 : 0)));
}

void UrlHighlighter::highlight(QTextBlock first, const QTextBlock& last) {
  if (!first.isValid()) return;
  // A block's length counts its paragraph separator, so this is where the following block starts.
  const int end = last.isValid() ? last.position() + last.length() : document_->characterCount();
  int changedFrom = -1;
  int changedTo = -1;
  for (QTextBlock block = first; block.isValid() && block.position() < end; block = block.next()) {
    if (!highlightBlock(block)) continue;
    if (changedFrom < 0) changedFrom = block.position();
    // The reported range runs from the first to the last changed block and includes unchanged ones
    // in between.
    changedTo = block.position() + block.length();
  }
  // Inside a change this only widens what the layout redoes; otherwise it redoes these paragraphs.
  if (changedFrom >= 0) document_->markContentsDirty(changedFrom, changedTo - changedFrom);
}

bool UrlHighlighter::highlightBlock(QTextBlock& block) {
  const bool had = block.userState() == kHasLinks;
  const QString text = block.text();
  QList<QTextLayout::FormatRange> links;
  if (mayHoldAddress(text)) {
    for (auto it = pattern_.globalMatch(text); it.hasNext();) {
      const QRegularExpressionMatch match = it.next();
      links.append(
          {static_cast<int>(match.capturedStart()), static_cast<int>(match.capturedLength()), link_});
    }
  }
  if (!had && links.isEmpty()) return false;
  // -1 is Qt's default state, so a paragraph that lost its links counts again as one that never
  // had any.
  block.setUserState(links.isEmpty() ? -1 : kHasLinks);
  QTextLayout* layout = block.layout();
  // Equal ranges need no new layout, so the caller is told nothing changed.
  if (layout->formats() == links) return false;
  layout->setFormats(links);
  return true;
}

void UrlHighlighter::clear() {
  int changedFrom = -1;
  int changedTo = -1;
  for (QTextBlock block = document_->begin(); block.isValid(); block = block.next()) {
    if (block.userState() != kHasLinks) continue;
    block.setUserState(-1);
    block.layout()->clearFormats();
    if (changedFrom < 0) changedFrom = block.position();
    changedTo = block.position() + block.length();
  }
  if (changedFrom >= 0) document_->markContentsDirty(changedFrom, changedTo - changedFrom);
}
