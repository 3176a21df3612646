#pragma once

#include <string_view>

class QTextDocument;

namespace app {

/// Fills `document` with the page as Qt's reading of it as HTML shows it, without that reading:
/// the page's block is read in pieces by the page's own scanner and written into `document`
/// run by run, in the formats Qt's reading gives a small page with the same head and body tag.
/// A novel's page read as HTML takes several times its size for a moment; this takes about
/// the document's. False when the page is not as the page writer writes one or its block is
/// empty, `document` untouched, or when its block holds what Qt reads otherwise (markup of
/// another page), `document` left empty: then only its HTML tells what the preview shows.
bool readPageInto(QTextDocument& document, std::string_view page);

}  // namespace app
