/*
 * Translates between the page's three sizes and RTF half points, using the point sizes in the
 * settings.
 */
#include "pagesize.h"

namespace phonepage {

PageSize pageSizeOf(int halfPoints, const Settings& settings) {
  if (halfPoints == halfPointsOf(PageSize::Large, settings)) return PageSize::Large;
  if (halfPoints == halfPointsOf(PageSize::Small, settings)) return PageSize::Small;
  // Any other size counts as medium: with 18, 14 and 10 points set, both 28 and 30 do.
  return PageSize::Medium;
}

int halfPointsOf(PageSize size, const Settings& settings) {
  switch (size) {
    case PageSize::Large: return settings.pageSizes[0] * 2;
    case PageSize::Medium: return settings.pageSizes[1] * 2;
    case PageSize::Small: return settings.pageSizes[2] * 2;
  }
  return settings.pageSizes[1] * 2;
}

}  // namespace phonepage
