#include "pagekind.h"

namespace phonepage {
namespace {

constexpr std::string_view kViewport = "<meta name=\"viewport\"";
constexpr std::u16string_view kViewportText = u"<meta name=\"viewport\"";

constexpr std::string_view kClassicEnd =
    "<META content=\"For mobile telephone\" name=\"DESCRIPTION\"></head>\r\n";

// The viewport makes the layout width the screen's and keeps the text at a
// readable size; pre-wrap keeps the block's own line ends and spaces but
// wraps long paragraphs, and a word longer than the screen breaks too. The
// block is set in the reader's proportional font with some room between the
// lines, as a book is, rather than in the monospaced font of a preformatted block.
constexpr std::string_view kSmartphoneEnd =
    "<META content=\"For mobile telephone\" name=\"DESCRIPTION\">"
    "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
    "<style>pre{font-family:sans-serif;line-height:1.4;white-space:pre-wrap;overflow-wrap:break-word}"
    "</style></head>\r\n";

}  // namespace

std::string_view headerEndLine(PageKind kind) {
  return kind == PageKind::Smartphone ? kSmartphoneEnd : kClassicEnd;
}

PageKind pageKindOf(std::string_view page) {
  // Only the head counts: the document's own text may hold anything.
  const std::string_view head = page.substr(0, page.find("<pre>"));
  return head.find(kViewport) == std::string_view::npos ? PageKind::Classic : PageKind::Smartphone;
}

PageKind pageKindOf(std::u16string_view page) {
  const std::u16string_view head = page.substr(0, page.find(u"<pre>"));
  return head.find(kViewportText) == std::u16string_view::npos ? PageKind::Classic : PageKind::Smartphone;
}

}  // namespace phonepage
