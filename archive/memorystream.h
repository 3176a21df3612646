#pragma once

#include <ioapi.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace archive {

/// Bytes in memory as minizip's file: read from a view, or written into a string that grows.
class MemoryStream {
public:
  explicit MemoryStream(std::string_view source) : source_(source) {}
  explicit MemoryStream(std::string* sink) : source_(*sink), sink_(sink) {}

  /// The callbacks that make minizip read and write this stream; it must outlive the handle.
  zlib_filefunc64_def functions();

  std::size_t read(void* buffer, std::size_t size);
  std::size_t write(const void* buffer, std::size_t size);
  std::uint64_t tell() const { return position_; }
  bool seek(std::uint64_t offset, int origin);

private:
  std::size_t size() const { return sink_ ? sink_->size() : source_.size(); }

  std::string_view source_;
  std::string* sink_ = nullptr;
  std::uint64_t position_ = 0;
};

}  // namespace archive
