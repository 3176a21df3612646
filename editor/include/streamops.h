#pragma once

// Replacing the editor's whole content with a file's bytes already read.

#include "richedit.h"

#include <string_view>

/// Replaces the whole content with the RTF's document. The control is not modified afterwards,
/// has no undo history, and has raised one selection-change notification.
void streamInRtf(RichEdit& edit, std::string_view bytes);

/// Replaces the whole content with a plain text, in the control's default format, as
/// streamInRtf does.
void streamInPlainText(RichEdit& edit, std::string_view bytes);
