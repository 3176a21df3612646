#pragma once

#include <string>
#include <string_view>

/// Plain substring replacement, the primitive every page conversion is made of.
namespace phonepage {

/// Replaces every occurrence of `from`, scanning left to right; replaced text is
/// not scanned again. One pass over the text, so the cost stays linear.
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);

/// The same in place, using `scratch` as the second buffer; leaves `text`
/// untouched (and allocates nothing) when `from` does not occur.
void replaceAllInPlace(std::string& text, std::string_view from, std::string_view to, std::string& scratch);

}  // namespace phonepage
