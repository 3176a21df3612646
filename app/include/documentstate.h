#pragma once

#include <optional>
#include <string>

namespace app {

/// What the window knows of the document shown beyond its text; a new or another document
/// starts afresh.
struct DocumentState {
  /// Read from a plain text, its lines as they were typed: the one kind of document whose
  /// paragraphs and chapters the structure step may find.
  bool fromPlainText = false;
  /// The plain text as read was wrapped at a fixed width (structure::looksHardWrapped).
  bool looksHardWrapped = false;
  /// The title and author last given its book, proposed again at the next book save.
  std::optional<std::string> bookTitle;
  std::optional<std::string> bookAuthor;
};

}  // namespace app
