#include "pagedocument.h"

#include "pagereading.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QRegularExpression>
#include <QTextDocument>

#include <malloc.h>

#include <algorithm>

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
  made.document = std::make_unique<QTextDocument>();
  // What the browser gives a document of its own: its font, and no undo for a page nobody edits.
  made.document->setDefaultFont(font);
  made.document->setUndoRedoEnabled(false);
  // The colours stand in the head and the body tag, before the block.
  const std::size_t head = std::min(page.find("<pre>"), page.size());
  made.textColour = bodyTextColour(QString::fromUtf8(page.data(), static_cast<qsizetype>(head)));
  if (!readPageInto(*made.document, page)) {
    QString html = QString::fromUtf8(page.data(), static_cast<qsizetype>(page.size()));
    // A browser reads CR LF as one line end; Qt's wrapping block would show two.
    html.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    made.document->setHtml(html);
  }
  // Reading a novel's page takes more than the page's size for a moment; what the heap has
  // left free afterwards goes back to the system rather than staying the window's memory
  // until the next page.
  malloc_trim(0);
  // The layout is made here, to go along to the window's thread with the document, but lays
  // nothing out until the preview has the document and its scroll bars in place: laid out
  // before, it would be laid out again at the browser's width, and again when the scroll bar
  // appears.
  made.document->setLayoutEnabled(false);
  made.document->documentLayout();
  made.page = std::move(page);
  return made;
}

}  // namespace app
