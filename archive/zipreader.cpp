/*
 * Reads a zip in two stages. Opening checks for zip signatures, then walks the directory once and
 * records where each entry lies, its flags and its claimed size. Reading looks an entry up in that
 * list, jumps to the recorded position and inflates it chunk by chunk against a budget shared by
 * all reads. Reads also share one minizip handle with one current entry, so they must not overlap.
 */
#include "zipreader.h"

#include <unzip.h>

#include <algorithm>
#include <array>
#include <optional>

#include "entryname.h"
#include "memorystream.h"

namespace archive {
namespace {

constexpr std::string_view kLocalHeader = "PK\x03\x04";
constexpr std::string_view kDirectoryEnd = "PK\x05\x06";
constexpr std::size_t kDirectoryEndReach = 22 + 0xFFFF;  // the end record and the longest comment
constexpr unsigned kEncryptedFlag = 1;

struct Entry {
  std::string name;
  unz64_file_pos position{};
  unsigned long flags = 0;
  std::uint64_t size = 0;
};

// Bytes that neither start like a zip nor end like one are some other file, not a broken zip.
bool looksLikeZip(std::string_view bytes) {
  // An archive without entries has no local header, and one with other data in front starts
  // differently, so the tail is searched too: in 100000 bytes, from 34443 on.
  if (bytes.starts_with(kLocalHeader)) return true;
  const std::size_t from = bytes.size() > kDirectoryEndReach ? bytes.size() - kDirectoryEndReach : 0;
  return bytes.find(kDirectoryEnd, from) != std::string_view::npos;
}

// Asks twice: first for the name's length, then for the name itself in a buffer of that size.
std::optional<Entry> currentEntry(unzFile file) {
  unz_file_info64 info{};
  if (unzGetCurrentFileInfo64(file, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return std::nullopt;
  Entry entry;
  // minizip ends the name with a NUL when there is room, so one more byte than the name.
  std::string name(info.size_filename + 1, '\0');
  if (unzGetCurrentFileInfo64(file, &info, name.data(), static_cast<uLong>(name.size()), nullptr, 0, nullptr,
                              0) != UNZ_OK)
    return std::nullopt;
  name.resize(info.size_filename);
  entry.name = std::move(name);
  entry.flags = info.flag;
  entry.size = info.uncompressed_size;
  if (unzGetFilePos64(file, &entry.position) != UNZ_OK) return std::nullopt;
  return entry;
}

}  // namespace

// Held on the heap because minizip keeps a pointer to the stream, which has to stay in place when
// the reader is moved.
struct ZipReader::State {
  explicit State(std::string_view bytes, ZipLimits limits) : stream(bytes), limits(limits) {}
  // Closes the handle while the stream it calls into still exists, since members are destroyed
  // after this body.
  ~State() {
    if (file) unzClose(file);
  }
  State(const State&) = delete;
  State& operator=(const State&) = delete;

  // Where names repeat, the first entry in archive order is the one found.
  const Entry* find(std::string_view name) const {
    const auto found =
        std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.name == name; });
    return found == entries.end() ? nullptr : &*found;
  }

  MemoryStream stream;
  ZipLimits limits;
  unzFile file = nullptr;
  std::vector<Entry> entries;
  std::size_t unpacked = 0;
};

ZipReader::ZipReader(std::unique_ptr<State> state) : state_(std::move(state)) {}
ZipReader::ZipReader(ZipReader&&) noexcept = default;
ZipReader& ZipReader::operator=(ZipReader&&) noexcept = default;
ZipReader::~ZipReader() = default;

OpenedZip ZipReader::open(std::string_view bytes, ZipLimits limits) {
  if (!looksLikeZip(bytes)) return ZipError::NotAZip;
  auto state = std::make_unique<State>(bytes, limits);
  zlib_filefunc64_def functions = state->stream.functions();
  state->file = unzOpen2_64("", &functions);
  if (!state->file) return ZipError::Damaged;
  unz_global_info64 global{};
  if (unzGetGlobalInfo64(state->file, &global) != UNZ_OK) return ZipError::Damaged;
  if (global.number_entry > limits.maxEntries) return ZipError::TooLarge;
  // An empty archive opens as a reader with no names; the walk would have no first entry to go to.
  if (global.number_entry == 0) return ZipReader(std::move(state));
  int step = unzGoToFirstFile(state->file);
  while (step == UNZ_OK) {
    // Checked again on the way, so the list stays within the limit whatever count the directory
    // claimed.
    if (state->entries.size() == limits.maxEntries) return ZipError::TooLarge;
    std::optional<Entry> entry = currentEntry(state->file);
    if (!entry) return ZipError::Damaged;
    state->entries.push_back(std::move(*entry));
    step = unzGoToNextFile(state->file);
  }
  if (step != UNZ_END_OF_LIST_OF_FILE) return ZipError::Damaged;
  return ZipReader(std::move(state));
}

std::vector<std::string> ZipReader::names() const {
  std::vector<std::string> names;
  names.reserve(state_->entries.size());
  for (const Entry& entry : state_->entries) names.push_back(entry.name);
  return names;
}

bool ZipReader::contains(std::string_view name) const { return state_->find(name) != nullptr; }

std::size_t ZipReader::unpacked() const { return state_->unpacked; }

EntryBytes ZipReader::read(std::string_view name) {
  const Entry* entry = state_->find(name);
  if (!entry) return ZipError::Missing;
  if (!isSafeEntryName(entry->name)) return ZipError::Unsafe;
  if ((entry->flags & kEncryptedFlag) != 0) return ZipError::Encrypted;
  // The min keeps the subtraction from wrapping. With a limit of 16 MiB and 10 already unpacked, 6
  // remain.
  const std::size_t room =
      state_->limits.maxUnpacked - std::min(state_->unpacked, state_->limits.maxUnpacked);
  if (entry->size > room) return ZipError::TooLarge;
  unz64_file_pos position = entry->position;
  if (unzGoToFilePos64(state_->file, &position) != UNZ_OK) return ZipError::Damaged;
  if (unzOpenCurrentFile(state_->file) != UNZ_OK) return ZipError::Damaged;

  // The claimed size is only a claim: the limit is held against what actually comes out.
  std::string bytes;
  std::array<char, 1 << 16> chunk{};
  std::optional<ZipError> failure;
  for (;;) {
    const int count = unzReadCurrentFile(state_->file, chunk.data(), static_cast<unsigned>(chunk.size()));
    if (count < 0) {
      failure = ZipError::Damaged;
      break;
    }
    if (count == 0) break;
    // The bytes kept never exceed the room, so this cannot wrap; a chunk that would cross the
    // limit is dropped whole.
    if (static_cast<std::size_t>(count) > room - bytes.size()) {
      failure = ZipError::TooLarge;
      break;
    }
    bytes.append(chunk.data(), static_cast<std::size_t>(count));
  }
  // Closing runs after a failure too, to free the entry's inflate state. After a full read it also
  // reports a checksum mismatch.
  const int closed = unzCloseCurrentFile(state_->file);
  // A read that fails still uses up budget for the bytes it had gathered.
  state_->unpacked += bytes.size();
  if (failure) return *failure;
  if (closed != UNZ_OK || bytes.size() != entry->size) return ZipError::Damaged;
  return bytes;
}

}  // namespace archive
