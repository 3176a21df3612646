#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "documentfile.h"
#include "readresult.h"
#include "packagexml.h"
#include "zipreader.h"
#include "ziperrors.h"

namespace readers {

class PackageParts;

/// A package opened, or why it cannot be.
using OpenedPackage = std::variant<PackageParts, ReadError>;

/// An XML part, absent, or why it could not be had.
using OptionalPart = std::variant<std::optional<PackageXml>, ReadError>;

/// The parts of a zipped document (DOCX, ODT), read within the program's unpack limit and
/// parsed as XML.
class PackageParts {
public:
  /// What all the parts of one document may unpack to together.
  static constexpr std::size_t kUnpackLimit = kLargestFileBytes;

  /// Opens the package; the bytes must outlive it.
  static OpenedPackage open(std::string_view bytes);

  bool contains(std::string_view name) const { return zip_.contains(name); }
  /// The part's bytes; a missing part gives ReadError::Damaged.
  std::variant<std::string, ReadError> bytes(std::string_view name);
  /// The part parsed, or nothing when the package has no such part.
  OptionalPart xml(std::string_view name);
  /// Whether any part so far had to be mended to be parsed.
  bool mended() const { return mended_; }

private:
  explicit PackageParts(archive::ZipReader zip) : zip_(std::move(zip)) {}
  archive::ZipReader zip_;
  bool mended_ = false;
};

/// A part's path from a relationship's target: relative to the folder of the part that names
/// it, or from the package's root when it starts with "/". Never resolved further, so that a
/// target climbing out stays a name the archive refuses.
std::string partPath(std::string_view fromFolder, std::string_view target);

}  // namespace readers
