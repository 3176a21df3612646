#pragma once

#include "settings.h"
#include "styledtext.h"

namespace readers {

// The markup readers give text the editor's normal format, and the page's large and small sizes,
// which the books Lectorel writes read back as headings and small print.

inline rtf::CharFormat inLargeSize(rtf::CharFormat format) {
  format.halfPoints = Settings{}.pageSizes[0] * 2;
  return format;
}

inline rtf::CharFormat inSmallSize(rtf::CharFormat format) {
  format.halfPoints = Settings{}.pageSizes[2] * 2;
  return format;
}

}  // namespace readers
