#pragma once

// Moving the editor's whole content between the control and a file.

#include "fileio.h"
#include "richedit.h"

#include <filesystem>

/// Replaces the whole content with the file's: format 2 reads it as RTF, any other format as
/// plain text in the control's default format. A file that cannot be read empties the control
/// and gives its name and the system's reason. Either way the control is in rich-text mode afterwards, not
/// modified, with no undo history, and has raised one selection-change notification.
phonepage::FileStatus loadFromFile(RichEdit& edit, const std::filesystem::path& file, int format);

/// Replaces the whole content with bytes already read, as loadFromFile does with a file's.
void streamInBytes(RichEdit& edit, std::string_view bytes, int format);

/// Writes the whole content into the file, replacing it: format 2 as RTF, any other as plain
/// Windows-1251 text with CR LF line ends. The file is replaced whole or left as it was; a
/// failure gives its name and the system's reason.
phonepage::FileStatus saveToFile(RichEdit& edit, const std::filesystem::path& file, int format);

/// The plain Windows-1251 text of a document: paragraphs and line breaks end with CR LF;
/// characters the code page lacks become "?".
std::string plainTextBytes(const rtf::Document& document);
