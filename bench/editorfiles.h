#pragma once

// The editor's whole content from a file and to one, as the window opens and saves a document.

#include "fileio.h"
#include "richedit.h"
#include "rtfwriter.h"
#include "streamops.h"

#include <filesystem>

namespace benchfiles {

/// A file read whole and streamed into the control as RTF.
inline void loadRtfFile(RichEdit& edit, const std::filesystem::path& file) {
  streamInRtf(edit, files::readWholeFile(file.string()).bytes);
}

/// A file read whole and streamed into the control as plain text.
inline void loadPlainFile(RichEdit& edit, const std::filesystem::path& file) {
  streamInPlainText(edit, files::readWholeFile(file.string()).bytes);
}

/// The control's document written as RTF; false when the file could not be written.
inline bool saveRtfFile(RichEdit& edit, const std::filesystem::path& file) {
  return static_cast<bool>(files::writeFileAtomically(file.string(), rtf::writeRtf(edit.content())));
}

}  // namespace benchfiles
