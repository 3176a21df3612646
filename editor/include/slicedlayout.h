#pragma once

#include <QObject>

class QAbstractTextDocumentLayout;
class QTextBlock;
class QTextDocument;
class QTimer;

/// Lays a document out a slice at a time between events whenever its layout would go on in
/// steps of its own, which grow to 200000 characters: near the text limit, a pause the user
/// would feel.
class SlicedLayout : public QObject {
  Q_OBJECT

public:
  /// Watches `document`'s layout for as long as the document lives.
  explicit SlicedLayout(QTextDocument* document);

  /// Slices on from the top now, unless the layout has reached the end already.
  void start();
  /// Whether more slices are to come.
  bool running() const;

  /// Whether the layout has been through `block`: one it has not reached, or has cleared for a
  /// change, has no lines yet. Looking costs nothing, where asking the layout would lay out.
  static bool laidOut(const QTextBlock& block);

  /// A few milliseconds of layout at a time.
  static constexpr int kSliceCharacters = 20000;

signals:
  /// A slice was laid out; the last one ends the run.
  void advanced();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // The layout goes from the top down: through the last block, it is through them all.
  bool laidOutToEnd() const;
  // Where the layout stands, at `upTo` or above: the start of its first block without lines.
  int reach(int upTo) const;
  void step();

  QTextDocument* document_;
  QAbstractTextDocumentLayout* layout_;
  QTimer* timer_;
  int next_ = 0;  // laid out down to here by these slices
};
