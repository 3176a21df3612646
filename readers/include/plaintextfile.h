#pragma once

#include "readresult.h"
#include "textencoding.h"

#include <optional>
#include <string>
#include <string_view>

namespace readers {

/// Whether a file's characters, read in `encoding`, are a text: no NUL, control characters (other
/// than tab, line ends and form feed) and characters the encoding could not read at most one in a
/// hundred, and in a single-byte code page, the bytes above ASCII mostly letters (or, in CP866,
/// the box-drawing signs DOS texts draw tables with). Programs, pictures and archives fail one or
/// another.
bool isText(std::string_view bytes, std::u16string_view characters, codec::TextEncoding encoding);

/// A plain-text file as a document in the editor's first format (Arial 9 pt): in `forced` when
/// given, else in the encoding detectEncoding finds, or, when the bytes are no text in that one,
/// in the first other Cyrillic code page they are a text in. CR LF, a lone LF and a lone CR each
/// end a paragraph, in every encoding. NotText when the bytes are no text in the encoding taken.
ReadOutcome readPlainTextFile(std::string_view bytes, std::optional<codec::TextEncoding> forced);

}  // namespace readers
