#include <array>
#include <cstdint>
#include <limits>
#include <string_view>

#include "epubwriter.h"

namespace book {
namespace {

// Every entry is stored: deflating the chapters would take several times as long as the
// whole book's writing, to save about half of a size that a phone does not notice. Storing
// alone needs so little of the format that it is written here rather than by a zip library,
// which the program would otherwise load at every start for the rare EPUB.

constexpr std::uint16_t kVersionNeeded = 10;  // stored entries need nothing newer
constexpr std::uint16_t kVersionMadeBy = (3 << 8) | 63;  // Unix attributes, format 6.3
constexpr std::uint16_t kUtf8Names = 1 << 11;
constexpr std::uint32_t kRegularFileMode = 0100666u << 16;

constexpr std::array<std::uint32_t, 256> crcTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

std::uint32_t crc32(std::string_view bytes) {
  static constexpr auto kTable = crcTable();
  std::uint32_t crc = 0xFFFFFFFFu;
  for (const char c : bytes) crc = kTable[(crc ^ static_cast<unsigned char>(c)) & 0xFFu] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

void put16(std::string& out, std::uint32_t value) {
  out += static_cast<char>(value & 0xFFu);
  out += static_cast<char>((value >> 8) & 0xFFu);
}

void put32(std::string& out, std::uint32_t value) {
  put16(out, value & 0xFFFFu);
  put16(out, value >> 16);
}

// Entries are dated at midnight of the book's day in the zip's local-time fields, so readers
// show that day whatever their time zone; the format knows no day before 1980 nor after 2107.
std::uint16_t dosDate(const BookDate& date) {
  if (date.year < 1980) return (0 << 9) | (1 << 5) | 1;
  if (date.year > 2107) return (127 << 9) | (12 << 5) | 31;
  return static_cast<std::uint16_t>(((date.year - 1980) << 9) | (date.month << 5) | date.day);
}

bool isAscii(std::string_view text) {
  for (const char c : text)
    if ((static_cast<unsigned char>(c) & 0x80u) != 0) return false;
  return true;
}

// The fields the local header and the central directory share, from "version needed" on.
void putCommonFields(std::string& out, const EpubFile& file, std::uint16_t date, std::uint32_t crc) {
  put16(out, kVersionNeeded);
  put16(out, isAscii(file.path) ? 0 : kUtf8Names);
  put16(out, 0);  // stored
  put16(out, 0);  // midnight
  put16(out, date);
  put32(out, crc);
  put32(out, static_cast<std::uint32_t>(file.bytes.size()));
  put32(out, static_cast<std::uint32_t>(file.bytes.size()));
  put16(out, static_cast<std::uint32_t>(file.path.size()));
  put16(out, 0);  // no extra fields
}

}  // namespace

std::optional<std::string> zipEpub(const std::vector<EpubFile>& files, const BookDate& date) {
  constexpr std::size_t kLimit = std::numeric_limits<std::uint32_t>::max();
  if (files.size() > std::numeric_limits<std::uint16_t>::max()) return std::nullopt;
  const std::uint16_t day = dosDate(date);
  std::string zip;
  std::string directory;
  for (const EpubFile& file : files) {
    if (file.path.empty() || file.path.size() > std::numeric_limits<std::uint16_t>::max() ||
        file.bytes.size() >= kLimit || zip.size() >= kLimit)
      return std::nullopt;
    const std::uint32_t crc = crc32(file.bytes);
    const auto offset = static_cast<std::uint32_t>(zip.size());
    put32(zip, 0x04034B50u);
    putCommonFields(zip, file, day, crc);
    zip += file.path;
    zip += file.bytes;

    put32(directory, 0x02014B50u);
    put16(directory, kVersionMadeBy);
    putCommonFields(directory, file, day, crc);
    put16(directory, 0);  // no comment
    put16(directory, 0);  // disk
    put16(directory, 0);  // internal attributes
    put32(directory, kRegularFileMode);
    put32(directory, offset);
    directory += file.path;
  }
  if (zip.size() >= kLimit || directory.size() >= kLimit - zip.size()) return std::nullopt;
  const auto directoryOffset = static_cast<std::uint32_t>(zip.size());
  zip += directory;
  put32(zip, 0x06054B50u);
  put16(zip, 0);  // this disk
  put16(zip, 0);  // the directory's disk
  put16(zip, static_cast<std::uint32_t>(files.size()));
  put16(zip, static_cast<std::uint32_t>(files.size()));
  put32(zip, static_cast<std::uint32_t>(directory.size()));
  put32(zip, directoryOffset);
  put16(zip, 0);  // no comment
  return zip;
}

}  // namespace book
