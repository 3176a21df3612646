#include "zipwriter.h"

#include <zip.h>

#include <cstdint>
#include <limits>
#include <utility>

#include "memberdeflation.h"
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

// A stored member is written as it is; a deflated one comes deflated already (`deflated`), and
// goes in raw with the checksum and size of its bytes, as minizip would have written it.
bool addMember(zipFile file, const ZipMember& member, const DeflatedBytes* deflated, uLong date) {
  zip_fileinfo info{};
  info.dosDate = date << 16;  // midnight
  info.external_fa = kRegularFileMode;
  info.internal_fa = deflated && deflated->text ? 1 : 0;
  const std::string path(member.path);
  const int method = deflated ? Z_DEFLATED : 0;
  const int level = deflated ? kDeflateLevel : 0;
  if (zipOpenNewFileInZip4_64(file, path.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method, level,
                              deflated ? 1 : 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0,
                              kVersionMadeBy, isAscii(path) ? 0 : kUtf8Names, 0) != ZIP_OK)
    return false;
  const std::string_view bytes = deflated ? std::string_view(deflated->stream) : member.bytes;
  const bool written =
      bytes.empty() || zipWriteInFileInZip(file, bytes.data(), static_cast<unsigned>(bytes.size())) == ZIP_OK;
  const int closed =
      deflated ? zipCloseFileInZipRaw64(file, deflated->size, deflated->crc) : zipCloseFileInZip(file);
  return closed == ZIP_OK && written;
}

// Deflating is most of what zipping a book costs, and each member deflates on its own: they
// are deflated on all the cores first, then written in their order.
std::vector<std::optional<DeflatedBytes>> deflatedMembers(const std::vector<ZipMember>& members) {
  std::vector<std::string_view> inputs;
  std::vector<std::size_t> places;
  for (std::size_t i = 0; i < members.size(); ++i) {
    if (members[i].stored) continue;
    inputs.push_back(members[i].bytes);
    places.push_back(i);
  }
  std::vector<std::optional<DeflatedBytes>> deflated = deflateEach(inputs);
  std::vector<std::optional<DeflatedBytes>> byMember(members.size());
  for (std::size_t k = 0; k < places.size(); ++k) byMember[places[k]] = std::move(deflated[k]);
  return byMember;
}

}  // namespace

std::optional<std::string> writeZip(const std::vector<ZipMember>& members, const ZipDay& day) {
  if (members.size() >= std::numeric_limits<std::uint16_t>::max()) return std::nullopt;
  std::string zip;
  MemoryStream stream(&zip);
  zlib_filefunc64_def functions = stream.functions();
  OpenZip file(zipOpen2_64("", APPEND_STATUS_CREATE, nullptr, &functions));
  if (!file.get()) return std::nullopt;
  for (const ZipMember& member : members)
    if (!fits(member)) return std::nullopt;
  const std::vector<std::optional<DeflatedBytes>> deflated = deflatedMembers(members);
  const uLong date = dosDate(day);
  for (std::size_t i = 0; i < members.size(); ++i) {
    if (!members[i].stored && !deflated[i]) return std::nullopt;
    const DeflatedBytes* packed = deflated[i] ? &*deflated[i] : nullptr;
    if (!addMember(file.get(), members[i], packed, date) || zip.size() >= kLimit) return std::nullopt;
  }
  if (!file.close() || zip.size() >= kLimit) return std::nullopt;
  return zip;
}

}  // namespace archive
