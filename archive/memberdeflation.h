#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace archive {

/// A member's bytes as a zip holds them deflated: the raw deflate stream, the checksum and size
/// of the bytes it stands for, and whether zlib took them for text, which the archive notes.
struct DeflatedBytes {
  std::string stream;
  std::uint32_t crc = 0;
  std::size_t size = 0;
  bool text = false;
};

/// The level every deflated member is written at.
///
/// On a novel's EPUB, level 4 deflates in half the time of zlib's default level for 16 % more
/// bytes, which keeps a book within about twice the time of the page of the same text.
inline constexpr int kDeflateLevel = 4;

/// The bytes deflated in one stream at kDeflateLevel, as minizip deflates a member written to
/// it whole, so that the archive's bytes are the same either way; nullopt when zlib fails.
std::optional<DeflatedBytes> deflateBytes(std::string_view bytes);

/// Each of the inputs deflated, shared among the machine's cores when there is enough to
/// deflate; nullopt in a place where zlib failed.
std::vector<std::optional<DeflatedBytes>> deflateEach(const std::vector<std::string_view>& inputs);

}  // namespace archive
