#pragma once

#include "textencoding.h"

#include <string_view>

namespace readers {

/// The encoding a plain text's bytes are in. A byte-order mark decides UTF-8 and UTF-16; without
/// one, UTF-16 shows in its high bytes (nearly all 0x00 for Latin text, 0x04 for Cyrillic), and
/// well-formed UTF-8 with at least one multi-byte sequence is UTF-8. Plain ASCII is Windows-1251,
/// which reads it the same. The Cyrillic code pages are told apart by enca, checked against how
/// many of the bytes above ASCII each page reads as Cyrillic letters: when enca names none, or a
/// page that reads fewer letters than Windows-1251 does, the page reading the most is taken, and
/// Windows-1251 of those reading as many.
codec::TextEncoding detectEncoding(std::string_view bytes);

}  // namespace readers
