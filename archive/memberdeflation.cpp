#include "memberdeflation.h"

#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>

#include "oncores.h"

namespace archive {
namespace {

/// One deflate stream, used again for member after member, and ended on every path out.
class Deflater {
public:
  Deflater() {
    ready_ = deflateInit2(&stream_, kDeflateLevel, Z_DEFLATED, -MAX_WBITS, DEF_MEM_LEVEL,
                          Z_DEFAULT_STRATEGY) == Z_OK;
  }
  ~Deflater() {
    if (ready_) deflateEnd(&stream_);
  }
  Deflater(const Deflater&) = delete;
  Deflater& operator=(const Deflater&) = delete;

  std::optional<DeflatedBytes> deflated(std::string_view bytes) {
    if (!ready_ || deflateReset(&stream_) != Z_OK) return std::nullopt;
    // Deflated into room for the worst case, kept from member to member, and then copied out
    // at its size, so that a book's members hold no more than their streams.
    const std::size_t bound = deflateBound(&stream_, static_cast<uLong>(bytes.size()));
    if (room_.size() < bound) room_.resize(bound);
    stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream_.avail_in = static_cast<uInt>(bytes.size());
    stream_.next_out = reinterpret_cast<Bytef*>(room_.data());
    stream_.avail_out = static_cast<uInt>(bound);
    if (deflate(&stream_, Z_FINISH) != Z_STREAM_END) return std::nullopt;
    std::string out(room_.data(), stream_.total_out);
    const uLong crc = crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size());
    return DeflatedBytes{std::move(out), static_cast<std::uint32_t>(crc), bytes.size(),
                         stream_.data_type == Z_TEXT};
  }

private:
  z_stream stream_{};
  bool ready_ = false;
  std::string room_;
};

}  // namespace

std::optional<DeflatedBytes> deflateBytes(std::string_view bytes) { return Deflater().deflated(bytes); }

std::vector<std::optional<DeflatedBytes>> deflateEach(const std::vector<std::string_view>& inputs) {
  std::vector<std::optional<DeflatedBytes>> out(inputs.size());
  std::size_t total = 0;
  for (const std::string_view input : inputs) total += input.size();
  const std::size_t threads = std::min(inputs.size(), cores::threadsFor(total));
  // One deflater a thread, each taking the next input left, so that a long one holds up only
  // its own thread.
  std::atomic<std::size_t> next{0};
  cores::forEach(threads, threads, [&](std::size_t) {
    Deflater deflater;
    for (std::size_t i = next++; i < inputs.size(); i = next++) out[i] = deflater.deflated(inputs[i]);
  });
  return out;
}

}  // namespace archive
