#pragma once

#include <QObject>
#include <QPointer>
#include <QRegularExpression>
#include <QTextCharFormat>

class QTextBlock;
class QTextDocument;

/// Shows web addresses as links. It paints over the layout only: the document's own
/// character formats, and so its RTF, never change.
class UrlHighlighter : public QObject {
public:
  /// Watches the document of `parent` when it is a QTextEdit.
  explicit UrlHighlighter(QObject* parent);

  QTextDocument* document() const { return document_; }
  /// Shows the addresses of `document` (none: of no document), and takes those of the
  /// previous document away.
  void setDocument(QTextDocument* document);

private:
  void highlightChange(int position, int removed, int added);
  /// Marks the addresses of the paragraphs from `first` to `last` inclusive.
  void highlight(QTextBlock first, const QTextBlock& last);
  /// Whether the paragraph's links changed.
  bool highlightBlock(QTextBlock& block);
  void clear();

  QPointer<QTextDocument> document_;
  QMetaObject::Connection watch_;
  QRegularExpression pattern_;
  QTextCharFormat link_;
};
