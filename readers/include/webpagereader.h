#pragma once

#include "readresult.h"

#include <string_view>

namespace readers {

/// A web page as a browser shows its text: the body's paragraphs (p, div, li, blockquote, table
/// rows...), br as a line break, h1 to h6 in the page's large size, b and strong bold, u, i and em
/// underlined, pre with its lines, white space collapsed elsewhere; never a script, a style or
/// other markup. The encoding is the one a byte-order mark or the page's meta names, else UTF-8,
/// or Windows-1251 when the bytes are no UTF-8. The title goes to ReadResult::book.title.
ReadOutcome readWebPage(std::string_view bytes);

/// Whether the page is one Lectorel wrote: its GENERATOR meta names the program. Such a page goes
/// through the page import, which gives back its formats and background exactly.
bool isLectorelPage(std::string_view bytes);

}  // namespace readers
