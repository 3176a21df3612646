#pragma once

#include <QFont>
#include <QObject>

#include <optional>

class QTextDocument;

/// Numbers the wrapped lines of a laid-out document and answers which line holds a position.
/// Line counts live in the document's block map, so a query costs a lookup, not a walk;
/// only blocks changed since the last query are measured again.
class LineIndex : public QObject {
public:
  explicit LineIndex(QTextDocument* document);

  /// A line: its 0-based number and the position of its first character.
  struct Line {
    int number = 0;
    int start = 0;
  };

  /// The line that shows `position`; a position where a line wraps belongs to the next line.
  /// Lays the document out down to the position first.
  Line lineOf(int position);
  /// The same line once the layout has reached `position`, and nothing before: asking lays
  /// nothing out.
  std::optional<Line> laidOutLineOf(int position);

private:
  void noteChange(int position, int removed, int added);
  /// Measures the changed blocks down to `position`; without `layOut`, only as far as the
  /// layout has gone. Returns whether it got there.
  bool measureUpTo(int position, bool layOut);
  Line lineAt(int position) const;

  QTextDocument* document_;
  // Positions [dirtyFrom_, dirtyTo_] hold blocks whose line count may be stale; empty when from > to.
  int dirtyFrom_ = 0;
  int dirtyTo_ = 0;
  qreal width_ = -1;
  QFont font_;
};
