#pragma once

#include "settings.h"

namespace phonepage {

/// The sizes a page shows: the large and the small size of the settings, and the medium size
/// for every other.
enum class PageSize { Large, Medium, Small };

/// The size a run of `halfPoints` shows at: Large or Small when it is the large or the small
/// size of `settings` exactly, Medium otherwise (the medium size itself, or a size the page
/// has no tag for).
PageSize pageSizeOf(int halfPoints, const Settings& settings);

/// The size in half-points of a page size in `settings`.
int halfPointsOf(PageSize size, const Settings& settings);

}  // namespace phonepage
