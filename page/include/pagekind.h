#pragma once

#include <string_view>

/// The kinds of phone page and the header text that sets them apart.
namespace phonepage {

/// Which browsers a page is laid out for: the classic page leaves its
/// preformatted block as it is, which the telephones the format was made for
/// wrap at the screen's edge; the smartphone page asks today's browsers, which
/// would not, to take the screen's width and wrap the block there.
enum class PageKind { Classic, Smartphone };

/// Line 4 of the page's header, CR LF included.
std::string_view headerEndLine(PageKind kind);

/// The kind a page was written as: Smartphone when the head (the text before
/// the first "<pre>") carries the viewport line. Works on the page's UTF-8
/// bytes and on their Windows-1251 conversion alike.
PageKind pageKindOf(std::string_view page);

/// The same for a page's decoded text.
PageKind pageKindOf(std::u16string_view page);

}  // namespace phonepage
