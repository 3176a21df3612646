#pragma once

#include <string>
#include <string_view>

#include "bookchapters.h"

namespace book {

/// The element names a book format gives each look; an empty name leaves that look unmarked.
struct InlineTags {
  std::string_view bold;
  std::string_view underline;
  std::string_view largeOpen;  // a whole start tag, or empty
  std::string_view largeClose;
  std::string_view smallOpen;
  std::string_view smallClose;
};

/// Appends text with "<", ">", "&" and the double quote as entities.
void appendEscaped(std::string& out, std::string_view text);

/// Appends a line's pieces, each look in its tags, properly nested and all closed at the end.
void appendLine(std::string& out, const Line& line, const InlineTags& tags);

}  // namespace book
