/*
 * Walks a tree of HTML or XHTML nodes and turns it into calls on the ParagraphCollector. On the
 * way down, enter adds text, parts paragraphs and pushes the character format for the element's
 * content; on the way up, leave pops that format and ends the block. The two have to branch alike,
 * since whatever enter counts up leave must count down, and leave may run only for nodes where
 * enter returned true. Several calls of read add to the same document, which finish then gives
 * out.
 */
#include "htmlbodyreader.h"

#include "noticelist.h"
#include "textlooks.h"
#include "xmltree.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace readers {
namespace {

// Elements whose content is never text: code, styles, the head, embedded things, form controls.
constexpr std::array<std::string_view, 17> kLeftOut = {
    "script", "style", "noscript", "template", "head",  "title",  "iframe",   "object", "embed",
    "svg",    "math",  "canvas",   "audio",    "video", "select", "textarea", "button"};
constexpr std::array<std::string_view, 4> kPictures = {"img", "picture", "image", "area"};
// Elements that part the paragraphs around them.
constexpr std::array<std::string_view, 32> kBlocks = {
    "p",          "div",    "li",      "ul",         "ol",      "dl",     "dt",      "dd",
    "blockquote", "tr",     "table",   "section",    "article", "header", "footer",  "nav",
    "aside",      "main",   "figure",  "figcaption", "address", "hr",     "pre",     "form",
    "fieldset",   "center", "caption", "body",       "html",    "legend", "details", "summary"};
// Blocks whose spaces a book keeps as typed; around them the source's layout collapses.
constexpr std::array<std::string_view, 6> kParagraphs = {"p", "li", "dt", "dd", "td", "th"};

template <std::size_t N>
bool isOneOf(std::string_view name, const std::array<std::string_view, N>& names) {
  for (std::string_view candidate : names)
    if (name == candidate) return true;
  return false;
}

// Compares whole words of the class list: "note large" has the class "large", "larger" does not.
bool hasClass(const xmlNode* node, std::string_view wanted) {
  const std::string classes = attribute(node, "class");
  std::size_t at = 0;
  while (at < classes.size()) {
    const std::size_t end = std::min(classes.find_first_of(" \t\n\r\f", at), classes.size());
    if (std::string_view(classes).substr(at, end - at) == wanted) return true;
    at = end + 1;
  }
  return false;
}

}  // namespace

xmlNode* bodyOf(xmlNode* root) {
  if (root == nullptr) return nullptr;
  xmlNode* found = nullptr;
  walkTree(
      root,
      [&found](xmlNode* node) {
        // Once a body is found, every further node is turned away, so the first one met wins.
        if (found != nullptr || node->type != XML_ELEMENT_NODE) return false;
        if (asciiLowered(localName(node)) == "body") {
          found = node;
          return false;
        }
        return true;
      },
      [](xmlNode*) {});
  return found != nullptr ? found : root;
}

const doc::CharFormat& HtmlBodyReader::look() const { return looks_.empty() ? normal_ : looks_.back(); }

// Gives 2 for "h2" and 0 for names that are no heading, such as "hr" or "h7".
int HtmlBodyReader::headingLevel(const xmlNode* node) const {
  const std::string name = asciiLowered(localName(node));
  if (name.size() != 2 || name[0] != 'h' || name[1] < '1' || name[1] > '6') return 0;
  return name[1] - '0';
}

void HtmlBodyReader::read(xmlNode* element) {
  walkTree(
      element, [this](xmlNode* node) { return enter(node); }, [this](xmlNode* node) { leave(node); });
  // Closes text left outside any block, so that the next element read starts a new paragraph.
  out_.endBlock(look(), true);
}

void HtmlBodyReader::readText(const xmlNode* node) {
  std::string_view text = reinterpret_cast<const char*>(node->content);
  if (inPre_ > 0) {
    // A line end right after <pre> is the markup's, as browsers take it.
    if (preStart_ && text.starts_with("\r\n")) text.remove_prefix(2);
    if (preStart_ && text.starts_with("\n")) text.remove_prefix(1);
    // Cleared by the first text in the pre, so line ends in its later text nodes are kept.
    preStart_ = false;
    out_.text(text, look(), Spacing::Preformatted);
    return;
  }
  // The layout between blocks, such as the indent before a p, collapses even when a book's spaces
  // are kept.
  out_.text(text, look(), flavour_.keepSpaces && inParagraph_ > 0 ? Spacing::KeepSpaces : Spacing::Collapse);
}

bool HtmlBodyReader::enter(xmlNode* node) {
  if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
    if (node->content != nullptr) readText(node);
    return false;
  }
  if (node->type == XML_ENTITY_REF_NODE) {
    out_.text(entityText(node), look(), Spacing::KeepSpaces);
    return false;
  }
  if (node->type != XML_ELEMENT_NODE) return false;
  const std::string name = asciiLowered(localName(node));
  if (isOneOf(name, kLeftOut)) return false;
  if (isOneOf(name, kPictures)) {
    addNotice(notices_, Notice::PicturesLeftOut);
    return false;
  }
  if (name == "br") {
    out_.lineBreak(look());
    return false;
  }
  // Starts from the surrounding format, so nested elements add up: a u inside a b is both bold and
  // underlined.
  doc::CharFormat format = look();
  const int level = headingLevel(node);
  if (level > 0 || isOneOf(name, kBlocks)) {
    // Ends the text before the block in the outer format: "<div>one<p>two</p>three</div>" gives
    // three paragraphs.
    out_.endBlock(look(), true);
    // A heading below the flavour's limit still parts paragraphs but keeps the surrounding size.
    if (level > 0 && level <= flavour_.headingLevels) format = inLargeSize(format);
    if (level > 0 || isOneOf(name, kParagraphs)) ++inParagraph_;
    if (name == "pre") {
      // Counted rather than flagged, so leaving an inner pre does not end the outer one.
      ++inPre_;
      preStart_ = true;
    }
    if (name == "table") addNotice(notices_, Notice::TablesAsText);
  } else if (name == "td" || name == "th") {
    // The cells of a row stay on its line, a tab apart.
    bool laterCell = false;
    for (const xmlNode* before = node->prev; before != nullptr && !laterCell; before = before->prev)
      laterCell = before->type == XML_ELEMENT_NODE;
    // Preformatted keeps the tab from collapsing. The tab also counts as a space, so collapsible
    // white space between the cells' tags adds nothing beside it.
    if (laterCell) out_.text("\t", look(), Spacing::Preformatted);
    ++inParagraph_;
  } else if (name == "b" || name == "strong") {
    format.bold = true;
  } else if (name == "u" || name == "i" || name == "em" || name == "ins") {
    format.underline = true;
  } else if (name == "s" || name == "strike" || name == "del") {
    format.strikeOut = true;
  } else if (name == "small") {
    format = inSmallSize(format);
  } else if (name == "span" && hasClass(node, "large")) {
    format = inLargeSize(format);
  }
  // Pushed even when the element changes nothing, because leave pops one format for each element.
  looks_.push_back(format);
  return true;
}

void HtmlBodyReader::leave(xmlNode* node) {
  // A copy, because the pop below destroys the entry that look() refers to. The block's paragraph
  // ends in the block's own format, not the outer one.
  const doc::CharFormat format = look();
  looks_.pop_back();
  const std::string name = asciiLowered(localName(node));
  const int level = headingLevel(node);
  if (level > 0 || isOneOf(name, kBlocks)) {
    // With true, a br just before the closing tag adds no line: "text<br></p>" ends as "text".
    out_.endBlock(format, true);
    if (level > 0 || isOneOf(name, kParagraphs)) --inParagraph_;
    if (name == "pre") --inPre_;
  } else if (name == "td" || name == "th") {
    --inParagraph_;
  }
}

}  // namespace readers
