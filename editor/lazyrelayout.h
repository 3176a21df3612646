#pragma once

#include <QMetaObject>
#include <QSizeF>

class QTextDocument;

/// Holds a document's layout back during a large change, then has the whole document laid out
/// anew step by step, as the layout does for a freshly loaded text, instead of all at once.
class LazyRelayout {
public:
  /// Does nothing unless `active`, or when the document has no page to lay out on. With a
  /// `largeChange` above 0 it also takes hold as soon as the document reports a change of more
  /// characters than that, before the layout sees the change.
  LazyRelayout(QTextDocument& document, bool active, int largeChange = 0);
  ~LazyRelayout();
  LazyRelayout(const LazyRelayout&) = delete;
  LazyRelayout& operator=(const LazyRelayout&) = delete;

  /// Whether the layout is held back, so that the text is laid out anew afterwards.
  bool holding() const { return active_; }

private:
  void hold();

  QTextDocument& document_;
  QSizeF page_;
  bool active_ = false;
  QMetaObject::Connection watch_;
};
