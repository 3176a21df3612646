#pragma once

#include "ziperror.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace archive {

/// How much an archive may unpack to, all its entries' reads together, and how many entries
/// it may hold: an archive is outside bytes, and a few kilobytes can inflate to gigabytes.
struct ZipLimits {
  std::size_t maxUnpacked = std::size_t{16} << 20;
  std::size_t maxEntries = 10000;
};

/// The bytes of one entry, or why it gives none.
using EntryBytes = std::variant<std::string, ZipError>;

class ZipReader;

/// An archive opened for reading, or why it cannot be.
using OpenedZip = std::variant<ZipReader, ZipError>;

/// A zip archive read from bytes in memory: its entries listed, each read by its exact name.
class ZipReader {
public:
  /// Reads the archive's directory; the bytes must outlive the reader.
  static OpenedZip open(std::string_view bytes, ZipLimits limits = {});

  ZipReader(ZipReader&&) noexcept;
  ZipReader& operator=(ZipReader&&) noexcept;
  ~ZipReader();

  /// The entries' names in archive order, as stored, unsafe ones included.
  std::vector<std::string> names() const;
  bool contains(std::string_view name) const;

  /// The entry's bytes, counted against the archive's limit as they inflate. An unsafe name,
  /// an encrypted entry or data that fails its checksum gives no bytes.
  EntryBytes read(std::string_view name);

  /// What the reads so far unpacked to.
  std::size_t unpacked() const;

private:
  struct State;
  explicit ZipReader(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

}  // namespace archive
