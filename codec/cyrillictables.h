#pragma once

#include <array>

// The upper halves, bytes 0x80 to 0xFF, of the Cyrillic code pages, as made by
// make_cyrillic_tables.py; a byte a page leaves unassigned is U+FFFD.
namespace codec {

extern const std::array<char16_t, 128> kWindows1251;
extern const std::array<char16_t, 128> kKoi8R;
extern const std::array<char16_t, 128> kKoi8U;
extern const std::array<char16_t, 128> kCp866;
extern const std::array<char16_t, 128> kIso8859_5;
extern const std::array<char16_t, 128> kMacCyrillic;

}  // namespace codec
