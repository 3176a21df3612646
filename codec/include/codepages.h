#pragma once

/// Single-byte code pages that RTF text can name, decoded to UTF-16.
namespace codec {

/// Stands for the glyph numbering of symbol fonts ("\\fcharset2"), as Windows' CP_SYMBOL.
inline constexpr int kSymbolCodePage = 42;

/// The Windows code page that goes with an RTF \fcharset value; 0 when the
/// charset says "use the document's code page" or is unknown.
int codePageOfCharset(int charset);

/// The RTF \fcharset value that goes with a code page (0, Western, by default).
int charsetOfCodePage(int codePage);

/// Whether the code page takes two bytes for most characters (Chinese, Japanese, Korean).
bool isDoubleByte(int codePage);

/// Whether decodeByte knows the upper half of the code page.
bool isKnownCodePage(int codePage);

/// The UTF-16 character of one byte. Bytes below 0x80 are ASCII in every
/// code page but the symbol fonts'; an unknown code page or an unassigned
/// byte gives U+FFFD.
char16_t decodeByte(int codePage, unsigned char byte);

}  // namespace codec
