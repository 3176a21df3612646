#include "viewzoom.h"

#include "lazyrelayout.h"

#include <QAbstractTextDocumentLayout>
#include <QTextEdit>

#include <algorithm>
#include <cmath>

ViewZoom::ViewZoom(QTextEdit& edit) : edit_(edit), tabStops_(edit.tabStopDistance()) {}

void ViewZoom::setPercent(int percent) {
  percent = std::clamp(percent, kLeast, kMost);
  if (percent == percent_) return;
  percent_ = percent;
  QTextDocument& document = *edit_.document();
  // Held back while the device changes, the layout then sees the whole text anew.
  const LazyRelayout later(document, true);
  const double scale = percent / 100.0;
  if (percent == 100) {
    // The screen itself, as before any zoom.
    document.documentLayout()->setPaintDevice(nullptr);
  } else {
    constexpr double kInchesPerMetre = 1 / 0.0254;
    device_ = QImage(1, 1, QImage::Format_RGB32);
    device_.setDotsPerMeterX(static_cast<int>(std::lround(edit_.logicalDpiX() * scale * kInchesPerMetre)));
    device_.setDotsPerMeterY(static_cast<int>(std::lround(edit_.logicalDpiY() * scale * kInchesPerMetre)));
    document.documentLayout()->setPaintDevice(&device_);
  }
  edit_.setTabStopDistance(tabStops_ * scale);
  // Without a page the layout has laid nothing out yet, and will at the new size.
}
