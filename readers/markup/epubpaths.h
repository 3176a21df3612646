#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace readers {

/// The folder of an entry's path, with its closing "/" ("EPUB/" for "EPUB/package.opf"; empty
/// at the top).
std::string folderOf(std::string_view path);

/// A reference inside the container (an href: percent-encoded, maybe with a fragment), taken
/// relative to `folder`, as the entry's path: "." and ".." resolved; empty when it is a fragment
/// alone or names the container itself. nullopt when it climbs out of the container, or starts at a root or a
/// scheme and so points outside it.
std::optional<std::string> entryPath(std::string_view folder, std::string_view href);

}  // namespace readers
