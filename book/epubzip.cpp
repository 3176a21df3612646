#include <zip.h>

#include <ctime>
#include <memory>

#include "epubwriter.h"

namespace book {
namespace {

// Entries are dated at local midnight of the book's day, which the zip's local-time fields
// then show as that day whatever the time zone; the format knows no day before 1980.
std::time_t entryTime(const BookDate& date) {
  std::tm day{};
  day.tm_year = (date.year < 1980 ? 1980 : date.year) - 1900;
  day.tm_mon = date.year < 1980 ? 0 : date.month - 1;
  day.tm_mday = date.year < 1980 ? 1 : date.day;
  day.tm_isdst = -1;
  return std::mktime(&day);
}

struct SourceFree {
  void operator()(zip_source_t* source) const { zip_source_free(source); }
};
using SourcePtr = std::unique_ptr<zip_source_t, SourceFree>;

// Every entry is stored: deflating the chapters would take several times as long as the
// whole book's writing, to save about half of a size that a phone does not notice.
bool addFile(zip_t* archive, const EpubFile& file, std::time_t time) {
  zip_source_t* source = zip_source_buffer(archive, file.bytes.data(), file.bytes.size(), 0);
  if (source == nullptr) return false;
  const zip_int64_t index = zip_file_add(archive, file.path.c_str(), source, ZIP_FL_ENC_UTF_8);
  if (index < 0) {
    zip_source_free(source);
    return false;
  }
  const auto entry = static_cast<zip_uint64_t>(index);
  return zip_set_file_compression(archive, entry, ZIP_CM_STORE, 0) == 0 &&
         zip_file_set_mtime(archive, entry, time, 0) == 0;
}

std::optional<std::string> bytesOf(zip_source_t* source) {
  if (zip_source_open(source) < 0) return std::nullopt;
  std::optional<std::string> bytes;
  if (zip_source_seek(source, 0, SEEK_END) == 0) {
    const zip_int64_t size = zip_source_tell(source);
    if (size >= 0 && zip_source_seek(source, 0, SEEK_SET) == 0) {
      std::string read(static_cast<std::size_t>(size), '\0');
      if (zip_source_read(source, read.data(), read.size()) == size) bytes = std::move(read);
    }
  }
  zip_source_close(source);
  return bytes;
}

}  // namespace

std::optional<std::string> zipEpub(const std::vector<EpubFile>& files, const BookDate& date) {
  zip_error_t error;
  zip_error_init(&error);
  SourcePtr buffer(zip_source_buffer_create(nullptr, 0, 0, &error));
  zip_error_fini(&error);
  if (!buffer) return std::nullopt;
  zip_error_init(&error);
  zip_t* archive = zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error);
  zip_error_fini(&error);
  if (archive == nullptr) return std::nullopt;
  // The archive would free the buffer on closing; it is kept to read the bytes back.
  zip_source_keep(buffer.get());
  const std::time_t time = entryTime(date);
  bool added = true;
  for (std::size_t i = 0; i < files.size() && added; ++i) added = addFile(archive, files[i], time);
  if (!added) {
    zip_discard(archive);
    return std::nullopt;
  }
  if (zip_close(archive) < 0) {
    zip_discard(archive);
    return std::nullopt;
  }
  return bytesOf(buffer.get());
}

}  // namespace book
