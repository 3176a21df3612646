#pragma once

#include "readresult.h"
#include "ziperror.h"

namespace readers {

/// The reader's error for the archive's; inline, as both the choice of a reader and the loaded
/// readers of packages tell it.
inline ReadError readErrorOf(archive::ZipError error) {
  switch (error) {
    case archive::ZipError::TooLarge: return ReadError::TooLarge;
    case archive::ZipError::Unsafe: return ReadError::Unsafe;
    case archive::ZipError::NotAZip:
    case archive::ZipError::Damaged:
    case archive::ZipError::Encrypted:
    case archive::ZipError::Missing: return ReadError::Damaged;
  }
  return ReadError::Damaged;
}

}  // namespace readers
