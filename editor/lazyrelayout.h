#pragma once

#include <QSizeF>

class QTextDocument;

/// Holds a document's layout back during a large change, then has the whole document laid out
/// anew step by step, as the layout does for a freshly loaded text, instead of all at once.
class LazyRelayout {
public:
  /// Does nothing unless `active`, or when the document has no page to lay out on.
  LazyRelayout(QTextDocument& document, bool active);
  ~LazyRelayout();
  LazyRelayout(const LazyRelayout&) = delete;
  LazyRelayout& operator=(const LazyRelayout&) = delete;

private:
  QTextDocument& document_;
  QSizeF page_;
  bool active_;
};
