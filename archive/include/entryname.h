#pragma once

#include <string_view>

namespace archive {

/// Whether an entry name stays inside the archive's own folder wherever it is unpacked: a
/// relative path of forward slashes, no ".." step, no drive letter, no backslash, no NUL.
bool isSafeEntryName(std::string_view name);

}  // namespace archive
