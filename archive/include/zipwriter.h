#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace archive {

/// One file to put in an archive: its path inside it, its bytes, and whether it is stored as it
/// is rather than deflated.
struct ZipMember {
  std::string_view path;
  std::string_view bytes;
  bool stored = false;
};

/// The calendar day every entry is dated, at midnight local time as the format knows it.
struct ZipDay {
  int year = 1980;
  int month = 1;
  int day = 1;
  bool operator==(const ZipDay&) const = default;
};

/// The members zipped in their order, deflated unless stored, each dated `day`, with no extra
/// fields and no comment, so that the same members give the same bytes. nullopt when a member
/// has no path, or the archive would need the format's 64-bit extension.
std::optional<std::string> writeZip(const std::vector<ZipMember>& members, const ZipDay& day);

}  // namespace archive
