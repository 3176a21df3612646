/*
 * Replaces every occurrence of one text by another in a single left-to-right scan, either into a
 * new string or in place through the caller's scratch buffer. An empty search text changes
 * nothing.
 */
#include "textreplace.h"

#include <utility>

namespace phonepage {
namespace {

void appendReplaced(std::string& out, std::string_view text, std::size_t first, std::string_view from,
                    std::string_view to) {
  std::size_t pos = 0;
  std::size_t hit = first;
  while (hit != std::string_view::npos) {
    out.append(text.substr(pos, hit - pos));
    out.append(to);
    pos = hit + from.size();
    // The search resumes behind the hit in the source, so inserted text is not matched again: "aa"
    // to "b" turns "aaa" into "ba".
    hit = text.find(from, pos);
  }
  out.append(text.substr(pos));
}

}  // namespace

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string out;
  if (from.empty()) {
    out.assign(text);
    return out;
  }
  const std::size_t first = text.find(from);
  if (first == std::string_view::npos) {
    out.assign(text);
    return out;
  }
  out.reserve(text.size());
  appendReplaced(out, text, first, from, to);
  return out;
}

void replaceAllInPlace(std::string& text, std::string_view from, std::string_view to, std::string& scratch) {
  if (from.empty()) return;
  const std::size_t first = text.find(from);
  if (first == std::string::npos) return;
  scratch.clear();
  appendReplaced(scratch, text, first, from, to);
  std::swap(text, scratch);
}

}  // namespace phonepage
