/*
 * Sorts point sizes into three classes by their ratio to the body text, and turns a run's look
 * into a character format.
 */
#include "textsize.h"

#include "settings.h"

namespace readers {

TextSize textSizeFor(double points, double bodyPoints) {
  // Without a positive body size there is no ratio to take.
  if (bodyPoints <= 0) return TextSize::Medium;
  // A little slack, so that 10 points against 12, a sixth exactly, is small despite rounding.
  constexpr double kSlack = 1e-9;
  const double ratio = points / bodyPoints;
  if (ratio >= 1.2 - kSlack) return TextSize::Large;
  if (ratio <= 5.0 / 6.0 + kSlack) return TextSize::Small;
  return TextSize::Medium;
}

doc::CharFormat charFormatOf(const RunLook& look) {
  static const std::array<int, 3> kSizes = Settings{}.pageSizes;
  doc::CharFormat format;
  format.bold = look.bold;
  format.underline = look.underline;
  const int points = look.size == TextSize::Large   ? kSizes[0]
                     : look.size == TextSize::Small ? kSizes[2]
                                                    : kSizes[1];
  // The format counts in half points, so 9 points are stored as 18.
  format.halfPoints = points * 2;
  return format;
}

}  // namespace readers
