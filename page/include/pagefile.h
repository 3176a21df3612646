#pragma once

#include <string>
#include <string_view>

#include "fileio.h"
#include "pagekind.h"
#include "settings.h"

/// The page conversions at file level: the working RTF file on one side, the page on the other.
namespace phonepage {

/// Where a saved page went, and whether writing it failed.
struct PageSaveResult {
  std::string pagePath;
  FileStatus status;  // names the page file on failure
};

/// Reads the working RTF file (missing or unreadable reads as empty) and
/// writes its page at pagePath(name), replacing the old page only once the
/// new one is complete.
PageSaveResult savePageFile(const std::string& workingFile, std::string_view name, const Settings& settings,
                             PageKind kind = PageKind::Classic);

/// How opening a page ended.
enum class PageOpenOutcome {
  Imported,     // the working RTF file now holds the page's document
  NotAPage,     // refused: nothing written
  WriteFailed,  // a page, but the working RTF file could not be written
};

/// The result of importPageFile; background and kind are meaningful unless NotAPage.
struct PageOpenResult {
  PageOpenOutcome outcome = PageOpenOutcome::NotAPage;
  Rgb background;
  PageKind kind = PageKind::Classic;
  FileStatus status;  // names the working file when WriteFailed
};

/// Reads a page (missing or unreadable reads as empty, and is refused) and
/// writes its RTF to the working RTF file.
PageOpenResult importPageFile(const std::string& pagePath, const std::string& workingFile,
                              const Settings& settings);

}  // namespace phonepage
