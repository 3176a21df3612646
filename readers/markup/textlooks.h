#pragma once

#include "settings.h"
#include "styledtext.h"

namespace readers {

// The markup readers give text the editor's normal format, and the page's large and small sizes,
// which the books Lectorel writes read back as headings and small print.

inline doc::CharFormat inLargeSize(doc::CharFormat format) {
  format.halfPoints = Settings{}.pageSizes[0] * 2;
  return format;
}

inline doc::CharFormat inSmallSize(doc::CharFormat format) {
  format.halfPoints = Settings{}.pageSizes[2] * 2;
  return format;
}

}  // namespace readers
