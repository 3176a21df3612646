/*
 * Turns a reference written inside a container into the path of the entry it means, working on the
 * text alone. folderOf keeps the closing slash, so entryPath can join folder and reference by
 * plain concatenation before it resolves the parts. A reference that leads outside gives nullopt
 * and one that names no entry gives an empty string, so callers have to tell the two apart.
 */
#include "epubpaths.h"

#include <algorithm>
#include <vector>

namespace readers {
namespace {

int hexValue(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}

// "%20" as the byte it stands for; a "%" that begins no escape stays as written.
std::string percentDecoded(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Both digits must exist: a "%4" at the very end is copied as written.
    if (text[i] == '%' && i + 2 < text.size()) {
      const int high = hexValue(text[i + 1]);
      const int low = hexValue(text[i + 2]);
      if (high >= 0 && low >= 0) {
        out += static_cast<char>(high * 16 + low);
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

bool hasScheme(std::string_view href) {
  const std::size_t colon = href.find(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  for (char ch : href.substr(0, colon)) {
    const bool schemeChar = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ||
                            (ch >= '0' && ch <= '9') || ch == '+' || ch == '-' || ch == '.';
    if (!schemeChar) return false;
  }
  return true;
}

}  // namespace

std::string folderOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

std::optional<std::string> entryPath(std::string_view folder, std::string_view href) {
  // Cut before decoding, so that an encoded "%23" stays part of the name.
  href = href.substr(0, href.find('#'));
  if (href.starts_with("/") || hasScheme(href)) return std::nullopt;
  if (href.empty()) return std::string();  // a reference within the document that holds it
  // Decoded before the split, so "%2e%2e/" is resolved, and refused, just as "../" is.
  const std::string whole = std::string(folder) + percentDecoded(href);
  std::vector<std::string_view> parts;
  std::size_t at = 0;
  while (at <= whole.size()) {
    const std::size_t end = std::min(whole.find('/', at), whole.size());
    const std::string_view part = std::string_view(whole).substr(at, end - at);
    if (part == "..") {
      // More ".." than folders: from "EPUB/", "../a" gives "a", but "../../a" ends here.
      if (parts.empty()) return std::nullopt;
      parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    at = end + 1;
  }
  std::string path;
  for (std::string_view part : parts) {
    if (!path.empty()) path += '/';
    path += part;
  }
  return path;
}

}  // namespace readers
