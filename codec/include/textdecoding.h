#pragma once

#include "textencoding.h"

#include <string>
#include <string_view>

/// Plain texts' bytes to characters, in each encoding a text is read in.
namespace codec {

/// Whether the encoding takes one byte for every character.
bool isSingleByte(TextEncoding encoding);

/// The character of one byte in a single-byte encoding; bytes below 0x80 are ASCII, a byte the
/// code page leaves unassigned is U+FFFD. Only for single-byte encodings.
char16_t decodeByte(TextEncoding encoding, unsigned char byte);

/// The byte-order mark the encoding's texts may start with; empty for the single-byte ones.
std::string_view byteOrderMark(TextEncoding encoding);

/// The characters of a text as UTF-16, without the encoding's byte-order mark when the bytes start
/// with it. What the encoding cannot read becomes U+FFFD: a UTF-8 byte that starts no well-formed
/// sequence, a UTF-16 surrogate without its other half, a last odd byte of UTF-16.
std::u16string decodeText(std::string_view bytes, TextEncoding encoding);

}  // namespace codec
