/*
 * Unpacks a zip archive held in memory, so tests can compare entry names, contents, order and
 * compression method. A failure, from opening to a short read, gives nullopt instead of a partial
 * list.
 */
#pragma once

#include <zip.h>

#include <optional>
#include <string>
#include <vector>

namespace lectorel::testing {

/// One entry of a zip archive as read back.
struct ZipEntry {
  std::string name;
  std::string bytes;
  bool stored = false;
};

/// The entries of zip bytes in archive order; nullopt when they are no zip.
inline std::optional<std::vector<ZipEntry>> zipEntries(const std::string& zipBytes) {
  zip_error_t error;
  zip_error_init(&error);
  // The 0 leaves the buffer with the caller; zipBytes must outlive the archive, which is closed
  // before returning.
  zip_source_t* source = zip_source_buffer_create(zipBytes.data(), zipBytes.size(), 0, &error);
  zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error) : nullptr;
  zip_error_fini(&error);
  if (archive == nullptr) {
    // An opened archive owns the source, but after a failed open it is still ours to free.
    if (source) zip_source_free(source);
    return std::nullopt;
  }
  std::vector<ZipEntry> entries;
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
    if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat) != 0 || file == nullptr) {
      if (file) zip_fclose(file);
      zip_close(archive);
      return std::nullopt;
    }
    // The name is copied here because stat.name does not outlive zip_close.
    ZipEntry entry{stat.name, std::string(stat.size, '\0'), stat.comp_method == ZIP_CM_STORE};
    const zip_int64_t read = zip_fread(file, entry.bytes.data(), stat.size);
    zip_fclose(file);
    if (read != static_cast<zip_int64_t>(stat.size)) {
      zip_close(archive);
      return std::nullopt;
    }
    entries.push_back(std::move(entry));
  }
  zip_close(archive);
  return entries;
}

}  // namespace lectorel::testing
