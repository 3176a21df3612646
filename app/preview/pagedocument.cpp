#include "pagedocument.h"

#include <QFont>
#include <QRegularExpression>
#include <QTextDocument>

namespace app {

namespace {

// Black, as in a telephone's browser, when the page names no text colour.
QColor bodyTextColour(const QString& page) {
  static const QRegularExpression kText(QStringLiteral("<body\\b[^>]*\\btext=\"?(#[0-9A-Fa-f]{6})"));
  const QRegularExpressionMatch match = kText.match(page);
  return match.hasMatch() ? QColor(match.captured(1)) : QColor(Qt::black);
}

}  // namespace

PageDocument makePageDocument(std::string page, const QFont& font) {
  PageDocument made;
  QString html = QString::fromUtf8(page.data(), static_cast<qsizetype>(page.size()));
  // A browser reads CR LF as one line end; Qt's wrapping block would show two.
  html.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  made.textColour = bodyTextColour(html);
  made.document = std::make_unique<QTextDocument>();
  // What the browser gives a document of its own: its font, and no undo for a page nobody edits.
  made.document->setDefaultFont(font);
  made.document->setUndoRedoEnabled(false);
  made.document->setHtml(html);
  made.page = std::move(page);
  return made;
}

}  // namespace app
