/*
 * Stands in for a file under minizip, with the bytes in memory. functions() fills the callback
 * table and passes the stream itself as the opaque pointer, which the callbacks cast back to reach
 * read, write, tell and seek. One position serves them all, and the constructor decides whether
 * the stream is read or written.
 */
#include "memorystream.h"

#include <algorithm>
#include <cstring>

namespace archive {
namespace {

MemoryStream& streamOf(voidpf opaque) { return *static_cast<MemoryStream*>(opaque); }

// minizip takes a null handle for a failed open, so the opaque pointer is returned as one that is
// not null.
voidpf ZCALLBACK openStream(voidpf opaque, const void*, int) { return opaque; }

uLong ZCALLBACK readStream(voidpf opaque, voidpf, void* buffer, uLong size) {
  return static_cast<uLong>(streamOf(opaque).read(buffer, size));
}

uLong ZCALLBACK writeStream(voidpf opaque, voidpf, const void* buffer, uLong size) {
  return static_cast<uLong>(streamOf(opaque).write(buffer, size));
}

ZPOS64_T ZCALLBACK tellStream(voidpf opaque, voidpf) { return streamOf(opaque).tell(); }

long ZCALLBACK seekStream(voidpf opaque, voidpf, ZPOS64_T offset, int origin) {
  return streamOf(opaque).seek(offset, origin) ? 0 : -1;
}

int ZCALLBACK closeStream(voidpf, voidpf) { return 0; }

int ZCALLBACK streamError(voidpf, voidpf) { return 0; }

}  // namespace

zlib_filefunc64_def MemoryStream::functions() {
  zlib_filefunc64_def functions{};
  functions.zopen64_file = openStream;
  functions.zread_file = readStream;
  functions.zwrite_file = writeStream;
  functions.ztell64_file = tellStream;
  functions.zseek64_file = seekStream;
  functions.zclose_file = closeStream;
  functions.zerror_file = streamError;
  functions.opaque = this;
  return functions;
}

std::size_t MemoryStream::read(void* buffer, std::size_t size) {
  if (sink_ || position_ >= source_.size()) return 0;
  const std::size_t count = std::min<std::uint64_t>(size, source_.size() - position_);
  std::memcpy(buffer, source_.data() + position_, count);
  position_ += count;
  return count;
}

std::size_t MemoryStream::write(const void* buffer, std::size_t size) {
  if (!sink_ || position_ > sink_->size()) return 0;
  // Bytes before the sink's end are overwritten and the rest appended, so minizip can go back and
  // fill in a header: 10 bytes at position 6 of an 8-byte sink replace 2 and append 8.
  const std::size_t overlap = std::min<std::uint64_t>(size, sink_->size() - position_);
  const char* bytes = static_cast<const char*>(buffer);
  sink_->replace(position_, overlap, bytes, overlap);
  sink_->append(bytes + overlap, size - overlap);
  position_ += size;
  return size;
}

bool MemoryStream::seek(std::uint64_t offset, int origin) {
  std::uint64_t base = 0;
  switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET: base = 0; break;
    case ZLIB_FILEFUNC_SEEK_CUR: base = position_; break;
    case ZLIB_FILEFUNC_SEEK_END: base = size(); break;
    default: return false;
  }
  // Compared by subtraction because base + offset could wrap around. The end itself can be
  // reached; a refused seek leaves the position alone.
  if (offset > size() || base > size() - offset) return false;
  position_ = base + offset;
  return true;
}

}  // namespace archive
