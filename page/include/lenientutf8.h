#pragma once

#include <string>
#include <string_view>

namespace phonepage {

/// A page's bytes as UTF-16, read as the pages' first readers read UTF-8: a stray continuation
/// byte and the bytes 0xFE and 0xFF stand for the character of their value; a byte other than a
/// continuation inside a sequence is skipped, the sequence still waiting for its bytes; forms
/// of five and six bytes and values past U+10FFFF keep their low 16 bits; overlong forms count;
/// a sequence the text ends in is dropped; a surrogate read so is U+FFFD.
std::u16string lenientUtf16(std::string_view bytes);

}  // namespace phonepage
