#include "urlhighlighter.h"

UrlHighlighter::UrlHighlighter(QObject* parent)
    : QSyntaxHighlighter(parent),
      pattern_(QStringLiteral(R"((?:\b(?:https?|ftp|file|news|mailto|telnet|gopher):|\bwww\.)[^\s<>"{}]*[^\s<>"{}.,;:!?)\]'])"),
               QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption) {
  link_.setForeground(QColor(0, 0, 255));
  link_.setFontUnderline(true);
}

void UrlHighlighter::highlightBlock(const QString& text) {
  // Most paragraphs hold no address: skip them before running the pattern.
  if (!text.contains(u':') && !text.contains(QLatin1String("www."), Qt::CaseInsensitive)) return;
  for (auto it = pattern_.globalMatch(text); it.hasNext();) {
    const QRegularExpressionMatch match = it.next();
    setFormat(static_cast<int>(match.capturedStart()), static_cast<int>(match.capturedLength()), link_);
  }
}
