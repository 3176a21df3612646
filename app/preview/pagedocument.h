#pragma once

#include <QColor>

#include <cstdint>
#include <memory>
#include <string>

class QFont;
class QTextDocument;

namespace app {

/// A phone page made into the document the preview shows, ready for the window's thread.
struct PageDocument {
  /// Which request it answers; an answer to an older one is dropped.
  std::uint64_t serial = 0;
  /// The page's bytes (UTF-8), as asked for.
  std::string page;
  /// Qt's rich text knows no body text colour; the browser's text colour stands in for it.
  QColor textColour;
  std::unique_ptr<QTextDocument> document;
};

/// Reads the page as the preview shows it, on whichever thread calls it: nothing here touches a
/// widget, and the document is not laid out, so the widget that takes it lays it out on its own.
PageDocument makePageDocument(std::string page, const QFont& font);

}  // namespace app
