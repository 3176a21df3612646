#pragma once

#include <QRegularExpression>
#include <QSyntaxHighlighter>

/// Shows web addresses as links. It paints over the layout only: the document's own
/// character formats, and so its RTF, never change.
class UrlHighlighter : public QSyntaxHighlighter {
public:
  explicit UrlHighlighter(QObject* parent);

protected:
  void highlightBlock(const QString& text) override;

private:
  QRegularExpression pattern_;
  QTextCharFormat link_;
};
