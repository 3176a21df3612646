#pragma once

#include "epubreader.h"
#include "readresult.h"

#include <string_view>

namespace readers {

/// The readers that parse markup with libxml2, as one table: the program loads them, and libxml2
/// with them, only when a file needs them.
struct MarkupReaders {
  ReadOutcome (*fb2)(std::string_view bytes);
  ReadOutcome (*webPage)(std::string_view bytes);
  bool (*isLectorelPage)(std::string_view bytes);
  ReadOutcome (*epub)(const EntryReader& fileAt);
  ReadOutcome (*docx)(std::string_view bytes);
  ReadOutcome (*odt)(std::string_view bytes);
};

// The module's one entry point, looked up by this name; the number changes with the table.
inline constexpr const char* kMarkupReadersEntry = "lectorel_markup_readers_v1";

/// The markup readers, loaded on the first call; nullptr when they cannot be loaded (the module
/// is missing or is not this program's), which the caller tells as a file it cannot read.
const MarkupReaders* markupReaders();

/// The table itself, for the module to hand out and for builds that link the readers in.
const MarkupReaders& linkedMarkupReaders();

}  // namespace readers
