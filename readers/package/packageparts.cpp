/*
 * Gives the readers the parts of a zipped document, as raw bytes or as parsed XML, and turns the
 * archive's errors into the program's ReadError. xml() builds on bytes() and PackageXml::parse,
 * and notes in a shared flag whether any part needed mending.
 */
#include "packageparts.h"

#include "entryname.h"

namespace readers {

OpenedPackage PackageParts::open(std::string_view bytes) {
  archive::OpenedZip zip = archive::ZipReader::open(bytes, archive::ZipLimits{kUnpackLimit, 10000});
  if (const auto* error = std::get_if<archive::ZipError>(&zip)) return readErrorOf(*error);
  return PackageParts(std::move(std::get<archive::ZipReader>(zip)));
}

std::variant<std::string, ReadError> PackageParts::bytes(std::string_view name) {
  archive::EntryBytes read = zip_.read(name);
  if (const auto* error = std::get_if<archive::ZipError>(&read)) return readErrorOf(*error);
  return std::move(std::get<std::string>(read));
}

OptionalPart PackageParts::xml(std::string_view name) {
  // A name that climbs out is refused whether or not the package holds it: it is never looked
  // for anywhere else.
  if (!archive::isSafeEntryName(name)) return ReadError::Unsafe;
  // An absent part is told apart here, as an empty optional, because bytes() would report it as an
  // error and callers treat some parts as optional.
  if (!zip_.contains(name)) return std::optional<PackageXml>();
  auto read = bytes(name);
  if (const auto* error = std::get_if<ReadError>(&read)) return *error;
  ParsedXml parsed = PackageXml::parse(std::get<std::string>(read));
  if (const auto* error = std::get_if<ReadError>(&parsed)) return *error;
  PackageXml& tree = std::get<PackageXml>(parsed);
  // Once set, the flag stays set, whatever later parts are like.
  mended_ = mended_ || tree.mended();
  return std::optional<PackageXml>(std::move(tree));
}

// From folder "word", "media/a.png" gives "word/media/a.png" and "/media/a.png" gives
// "media/a.png"; an empty folder leaves a relative target as it is.
std::string partPath(std::string_view fromFolder, std::string_view target) {
  if (target.starts_with('/')) return std::string(target.substr(1));
  if (fromFolder.empty()) return std::string(target);
  return std::string(fromFolder) + "/" + std::string(target);
}

}  // namespace readers
