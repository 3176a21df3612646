#pragma once

#include <QObject>

class QTextDocument;
class QTimer;
class QWidget;

namespace app {

/// Lays a shown document out a slice at a time between events in place of the layout's own
/// steps, which grow to 200000 characters: near the text limit, a pause the user would feel.
class SlicedLayout : public QObject {
  Q_OBJECT

public:
  /// Takes `document`'s layout steps over for as long as the document lives. `viewport` shows
  /// it: a new width there has the document laid out anew, sliced again.
  SlicedLayout(QTextDocument* document, QWidget* viewport);

  /// A few milliseconds of layout at a time.
  static constexpr int kSliceCharacters = 20000;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void step();

  QTextDocument* document_;
  QTimer* timer_;
  int next_ = 0;  // laid out down to here
};

}  // namespace app
