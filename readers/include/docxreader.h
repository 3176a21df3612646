#pragma once

#include <string_view>

#include "readresult.h"

namespace readers {

/// A Word document (DOCX, Office Open XML) read into the document: its paragraphs with bold,
/// underline and the three sizes, headings (Title, Heading 1 to 3, outline levels 1 to 3) in the
/// large size, line breaks and tabs; tables as their cells' paragraphs, footnotes and endnotes
/// at the end, pictures left out, each said in the notices; hidden text is left out, italic,
/// fonts and colours are not kept but their text is. The title and author come from the
/// package's core properties. A package that unpacks to more than 16 MiB is TooLarge; a part
/// named outside the package is Unsafe.
ReadOutcome readDocx(std::string_view bytes);

}  // namespace readers
