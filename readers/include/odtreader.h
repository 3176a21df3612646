#pragma once

#include <string_view>

#include "readresult.h"

namespace readers {

/// An OpenDocument text (ODT, as LibreOffice writes it) read into the document: paragraphs and
/// headings (text:h of outline levels 1 to 3 and the heading styles, in the large size), bold,
/// underline and sizes from the common and automatic styles, spaces, tabs and line breaks;
/// tables as their cells' paragraphs, notes at the end, frames and pictures left out, each said
/// in the notices; italic, fonts and colours are not kept, their text is. The title and author
/// come from meta.xml. A package that unpacks to more than 16 MiB is TooLarge.
ReadOutcome readOdt(std::string_view bytes);

}  // namespace readers
