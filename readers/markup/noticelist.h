#pragma once

#include "readresult.h"

#include <algorithm>
#include <vector>

namespace readers {

/// Adds a notice once, in the order met.
inline void addNotice(std::vector<Notice>& notices, Notice notice) {
  if (std::find(notices.begin(), notices.end(), notice) == notices.end()) notices.push_back(notice);
}

}  // namespace readers
