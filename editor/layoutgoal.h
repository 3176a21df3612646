#pragma once

#include <QObject>

class LineIndex;
class SlicedLayout;
class QTimer;

/// A position the layout heads for: while the document is laid out in slices between events,
/// waits until the line at the position is known, and says so.
class LayoutGoal : public QObject {
  Q_OBJECT

public:
  LayoutGoal(SlicedLayout* slices, LineIndex* lines);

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
