#pragma once

#include <QObject>

class LineIndex;
class SlicedLayout;
class QTimer;

/// Waits, while the document is laid out in slices between events, until the line at a position
/// is known, and says so.
class BackgroundLayout : public QObject {
  Q_OBJECT

public:
  BackgroundLayout(SlicedLayout* slices, LineIndex* lines);

  /// Heads for `position` (a later call moves the goal); reached() follows once the line
  /// index knows the line there.
  void reach(int position);

signals:
  void reached();

private:
  void check();

  SlicedLayout* slices_;
  LineIndex* lines_;
  QTimer* soon_;
  int goal_ = 0;
  bool waiting_ = false;
};
