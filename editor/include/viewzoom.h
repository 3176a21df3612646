#pragma once

#include <QImage>

class QTextEdit;

/// Shows a text edit's document larger or smaller without touching the document: the layout
/// measures its fonts for a device of a scaled resolution, so every run keeps its own size in
/// points, and what is saved stays the same at every zoom.
class ViewZoom {
public:
  explicit ViewZoom(QTextEdit& edit);

  /// The zoom in percent of the text's own size, 100 when none.
  int percent() const { return percent_; }
  /// Lays the text out anew at `percent` (kept within kLeast..kMost); the whole text is laid
  /// out again in steps between events, as a loaded text is.
  void setPercent(int percent);

  static constexpr int kLeast = 50;
  static constexpr int kMost = 400;

private:
  QTextEdit& edit_;
  QImage device_;  // of the screen's resolution scaled by the zoom; one pixel
  int percent_ = 100;
  double tabStops_ = 0;  // the tab stop distance at 100%
};
