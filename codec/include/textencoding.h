#pragma once

/// The encodings a plain text is recognised and read in.
namespace codec {

/// A text file's encoding. The single-byte ones are the Cyrillic code pages people's texts
/// come in; UTF-16 is what Windows Notepad calls «Юникод».
enum class TextEncoding { Utf8, Utf16Le, Utf16Be, Windows1251, Koi8R, Koi8U, Cp866, Iso8859_5, MacCyrillic };

}  // namespace codec
