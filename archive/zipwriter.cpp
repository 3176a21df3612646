#include "zipwriter.h"

#include <zip.h>

#include <cstdint>
#include <limits>
#include <utility>

#include "memorystream.h"

namespace archive {
namespace {

constexpr int kVersionMadeBy = (3 << 8) | 63;  // Unix attributes, format 6.3
constexpr uLong kUtf8Names = 1 << 11;
constexpr uLong kRegularFileMode = 0100666u << 16;
constexpr std::size_t kLimit = std::numeric_limits<std::uint32_t>::max();

// The format's dates run from 1980 to 2107; a day outside is held to the nearest end.
uLong dosDate(const ZipDay& day) {
  if (day.year < 1980) return (0 << 9) | (1 << 5) | 1;
  if (day.year > 2107) return (127 << 9) | (12 << 5) | 31;
  return static_cast<uLong>(((day.year - 1980) << 9) | (day.month << 5) | day.day);
}

bool isAscii(std::string_view text) {
  for (const char c : text)
    if ((static_cast<unsigned char>(c) & 0x80u) != 0) return false;
  return true;
}

bool fits(const ZipMember& member) {
  return !member.path.empty() && member.path.size() <= std::numeric_limits<std::uint16_t>::max() &&
         member.path.find('\0') == std::string_view::npos && member.bytes.size() < kLimit;
}

/// Closes the archive on every path out, so that no handle outlives the function.
class OpenZip {
public:
  explicit OpenZip(zipFile file) : file_(file) {}
  ~OpenZip() {
    if (file_) zipClose(file_, nullptr);
  }
  OpenZip(const OpenZip&) = delete;
  OpenZip& operator=(const OpenZip&) = delete;
  zipFile get() const { return file_; }
  bool close() { return zipClose(std::exchange(file_, nullptr), nullptr) == ZIP_OK; }

private:
  zipFile file_;
};

// On a novel's EPUB, level 4 deflates in half the time of zlib's default level for 16 % more
// bytes, which keeps a book within about twice the time of the page of the same text.
constexpr int kDeflateLevel = 4;

bool addMember(zipFile file, const ZipMember& member, uLong date) {
  zip_fileinfo info{};
  info.dosDate = date << 16;  // midnight
  info.external_fa = kRegularFileMode;
  const std::string path(member.path);
  const int method = member.stored ? 0 : Z_DEFLATED;
  const int level = member.stored ? 0 : kDeflateLevel;
  if (zipOpenNewFileInZip4_64(file, path.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method, level, 0,
                              -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, kVersionMadeBy,
                              isAscii(path) ? 0 : kUtf8Names, 0) != ZIP_OK)
    return false;
  const bool written =
      member.bytes.empty() ||
      zipWriteInFileInZip(file, member.bytes.data(), static_cast<unsigned>(member.bytes.size())) == ZIP_OK;
  return zipCloseFileInZip(file) == ZIP_OK && written;
}

}  // namespace

std::optional<std::string> writeZip(const std::vector<ZipMember>& members, const ZipDay& day) {
  if (members.size() >= std::numeric_limits<std::uint16_t>::max()) return std::nullopt;
  std::string zip;
  MemoryStream stream(&zip);
  zlib_filefunc64_def functions = stream.functions();
  OpenZip file(zipOpen2_64("", APPEND_STATUS_CREATE, nullptr, &functions));
  if (!file.get()) return std::nullopt;
  const uLong date = dosDate(day);
  for (const ZipMember& member : members) {
    if (!fits(member) || !addMember(file.get(), member, date)) return std::nullopt;
    if (zip.size() >= kLimit) return std::nullopt;
  }
  if (!file.close() || zip.size() >= kLimit) return std::nullopt;
  return zip;
}

}  // namespace archive
