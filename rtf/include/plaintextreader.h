#pragma once

#include "styledtext.h"

#include <string_view>

namespace rtf {

/// The bytes of a text file as a document, all in `format`. The bytes are
/// Windows-1251, unless they start with a UTF-8 byte-order mark or are valid
/// UTF-8 with at least one multi-byte sequence. CR LF, a lone LF and a lone CR
/// each end a paragraph; a break at the very end leaves an empty last paragraph.
doc::Document readPlainText(std::string_view bytes, const doc::CharFormat& format);

/// A text's characters as a document, all in `format`, by the same rule of line ends: CR LF, a
/// lone LF and a lone CR each end a paragraph. Control characters other than the tab are dropped.
doc::Document documentOfText(std::u16string_view text, const doc::CharFormat& format);

/// Whether the bytes are to be read as UTF-8 by the rule above.
bool looksLikeUtf8(std::string_view bytes);

/// Whether the bytes are a text at all: no NUL byte, control bytes (other than tab, line ends and
/// form feed) at most one in a hundred, and either valid UTF-8 (after an optional byte-order
/// mark) or Windows-1251 whose bytes above ASCII are mostly letters. Programs, pictures and
/// archives fail one or another.
bool isTextFile(std::string_view bytes);

}  // namespace rtf
