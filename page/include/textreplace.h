#pragma once

#include <string>
#include <string_view>

/// Plain substring replacement, one pass, for the pages' text rules of the tests and the fuzzers.
namespace phonepage {

/// Replaces every occurrence of `from`, scanning left to right; replaced text is
/// not scanned again. One pass over the text, so the cost stays linear.
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);

}  // namespace phonepage
