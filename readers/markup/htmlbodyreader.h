#pragma once

#include "paragraphcollector.h"
#include "readresult.h"

#include <libxml/tree.h>

#include <vector>

namespace readers {

/// What differs between the HTML of a web page and the XHTML of a book.
struct HtmlFlavour {
  int headingLevels = 6;    // h1 up to this level are headings, in the large size
  bool keepSpaces = false;  // paragraphs keep their spaces as typed, as the books Lectorel writes do
};

/// Reads the body of an HTML or XHTML document into paragraphs: blocks, line breaks, headings,
/// bold, underline (u, i, em) and the small size; no script, style or other markup as text.
class HtmlBodyReader {
public:
  HtmlBodyReader(HtmlFlavour flavour, std::vector<Notice>& notices) : flavour_(flavour), notices_(notices) {}

  /// Adds the paragraphs of the element's content, an html or body element or any other.
  void read(xmlNode* element);

  doc::Document finish() { return out_.finish(doc::CharFormat{}); }

private:
  bool enter(xmlNode* node);
  void leave(xmlNode* node);
  void readText(const xmlNode* node);
  const doc::CharFormat& look() const;
  int headingLevel(const xmlNode* node) const;

  HtmlFlavour flavour_;
  std::vector<Notice>& notices_;
  ParagraphCollector out_;
  std::vector<doc::CharFormat> looks_;
  const doc::CharFormat normal_{};
  int inParagraph_ = 0;  // inside an element whose spaces a book keeps
  int inPre_ = 0;
  bool preStart_ = false;  // at the start of a pre, where a line end is dropped
};

/// The body element of a document, or the root when it has none; nullptr when there is no root.
xmlNode* bodyOf(xmlNode* root);

}  // namespace readers
