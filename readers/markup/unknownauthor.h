#pragma once

#include <string_view>

namespace readers {

/// The author the books Lectorel writes name when nobody named one: a book read back with it
/// names none, so that saving it again names the same.
inline constexpr std::string_view kUnknownAuthor = "Неизвестный автор";

/// The author as the book names one, or empty for the unknown author.
inline std::string_view namedAuthor(std::string_view author) {
  return author == kUnknownAuthor ? std::string_view() : author;
}

}  // namespace readers
