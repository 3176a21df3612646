#include "pagefile.h"

#include "phoneexport.h"
#include "phoneimport.h"

namespace phonepage {

PageSaveResult savePageFile(const std::string& workingFile, std::string_view name, const Settings& settings,
                             PageKind kind) {
  // A working file that cannot be read gives an empty document, as a fresh
  // editor would have written; only the page's own write is a real failure.
  const FileContents rtf = readWholeFile(workingFile);
  PageSaveResult result;
  result.pagePath = pagePath(name);
  result.status = writeFileAtomically(result.pagePath, exportPage(rtf.bytes, settings, kind));
  return result;
}

PageOpenResult importPageFile(const std::string& pagePath, const std::string& workingFile,
                              const Settings& settings) {
  const FileContents page = readWholeFile(pagePath);
  PageOpenResult result;
  const auto imported = importPage(page.bytes, settings);
  if (!imported) return result;
  result.background = imported->background;
  result.kind = imported->kind;
  result.status = writeFileAtomically(workingFile, imported->rtf);
  result.outcome = result.status ? PageOpenOutcome::Imported : PageOpenOutcome::WriteFailed;
  return result;
}

}  // namespace phonepage
