#pragma once

/// Zip archives held in memory, read safely and written reproducibly.
namespace archive {

/// Why an archive, or one of its entries, gives no bytes.
enum class ZipError {
  NotAZip,    // no zip structure at all
  Damaged,    // a zip, but its directory or an entry's data is broken
  TooLarge,   // unpacks to more than the limit, or holds more entries than it allows
  Unsafe,     // the entry's name climbs out of its folder
  Encrypted,  // the entry needs a password
  Missing,    // no entry of that name
};

}  // namespace archive
