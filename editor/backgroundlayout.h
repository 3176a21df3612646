#pragma once

#include <QObject>

class LineIndex;
class QTextDocument;
class QTimer;

/// Lays a document out down to a position one slice per turn of the event loop, so that the
/// window answers the user meanwhile, and says when the line there is known.
class BackgroundLayout : public QObject {
  Q_OBJECT

public:
  BackgroundLayout(QTextDocument* document, LineIndex* lines);

  /// Heads for `position` (a later call moves the goal); reached() follows once the line
  /// index knows the line there.
  void reach(int position);

  /// About a tenth of what a document at the text limit takes to lay out whole.
  static constexpr int kSliceCharacters = 50000;

signals:
  void reached();

private:
  void step();

  QTextDocument* document_;
  LineIndex* lines_;
  QTimer* timer_;
  int goal_ = 0;
  int next_ = -1;  // laid out down to here by this goal's steps
};
