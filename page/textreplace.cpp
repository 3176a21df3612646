/*
 * Replaces matches from left to right in one pass, never searching inserted text again.
 */
#include "textreplace.h"

namespace phonepage {

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string out;
  // An empty `from` counts as no hit; otherwise the loop below would never advance.
  std::size_t hit = from.empty() ? std::string_view::npos : text.find(from);
  if (hit == std::string_view::npos) {
    out.assign(text);
    return out;
  }
  out.reserve(text.size());
  std::size_t pos = 0;
  while (hit != std::string_view::npos) {
    out.append(text.substr(pos, hit - pos));
    out.append(to);
    pos = hit + from.size();
    hit = text.find(from, pos);
  }
  out.append(text.substr(pos));
  return out;
}

}  // namespace phonepage
