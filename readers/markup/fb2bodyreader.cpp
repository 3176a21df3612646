#include "fb2bodyreader.h"

#include "noticelist.h"
#include "textlooks.h"
#include "xmltree.h"

#include <array>
#include <string>
#include <string_view>

namespace readers {
namespace {

// Elements whose text is a paragraph of its own; their spaces are kept as typed.
constexpr std::array<std::string_view, 7> kParagraphs = {"p",    "v",  "subtitle", "text-author",
                                                         "date", "td", "th"};
// Elements that part the paragraphs around them.
constexpr std::array<std::string_view, 9> kBlocks = {"section",    "poem",  "stanza", "epigraph", "cite",
                                                     "annotation", "table", "tr",     "body"};
// Elements whose content is not the book's text.
constexpr std::array<std::string_view, 3> kLeftOut = {"description", "binary", "stylesheet"};

template <std::size_t N>
bool isOneOf(const xmlNode* node, const std::array<std::string_view, N>& names) {
  const std::string_view name = localName(node);
  for (std::string_view candidate : names)
    if (name == candidate) return true;
  return false;
}

bool precededByStanza(const xmlNode* node) {
  for (const xmlNode* before = node->prev; before != nullptr; before = before->prev)
    if (isElement(before, "stanza")) return true;
  return false;
}

}  // namespace

bool isNotesBody(const xmlNode* body) {
  const std::string name = attribute(body, "name");
  return name == "notes" || name == "comments";
}

// The titles of the body and its sections are headings in the large size; a note's would make
// each note a chapter, and those of poems and stanzas are no chapters either.
bool Fb2BodyReader::titleIsHeading(const xmlNode* title) const {
  const xmlNode* parent = title->parent;
  return isElement(parent, "body") || (!notesBody_ && isElement(parent, "section"));
}

void Fb2BodyReader::readBody(xmlNode* body) {
  notesBody_ = isNotesBody(body);
  if (notesBody_) addNotice(notices_, Notice::NotesAtEnd);
  walkTree(
      body, [this](xmlNode* node) { return enter(node); }, [this](xmlNode* node) { leave(node); });
  out_.endBlock(look(), false);
}

bool Fb2BodyReader::enter(xmlNode* node) {
  if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
    if (node->content != nullptr)
      out_.text(reinterpret_cast<const char*>(node->content), look(),
                inParagraph_ > 0 ? Spacing::KeepSpaces : Spacing::Collapse);
    return false;
  }
  if (node->type == XML_ENTITY_REF_NODE) {
    out_.text(entityText(node), look(), Spacing::KeepSpaces);
    return false;
  }
  if (node->type != XML_ELEMENT_NODE || isOneOf(node, kLeftOut)) return false;
  const std::string_view name = localName(node);
  if (name == "image") {
    addNotice(notices_, Notice::PicturesLeftOut);
    return false;
  }
  if (name == "empty-line") {
    if (titleLines_ < 0) {
      out_.emptyParagraph(look());
    } else if (titleLines_++ > 0) {
      out_.lineBreak(look());
    }
    return false;
  }
  doc::CharFormat format = look();
  // A title's lines, its paragraphs and empty lines, make one heading parted by line breaks: a
  // heading per line would start a chapter at each, and the book's writer writes one heading's
  // lines as the title's paragraphs again.
  if (name == "title") {
    out_.endBlock(look(), false);
    if (titleIsHeading(node)) format = inLargeSize(format);
    titleLines_ = 0;
  } else if (isOneOf(node, kParagraphs)) {
    if (titleLines_ < 0) {
      out_.endBlock(look(), false);
    } else if (titleLines_++ > 0) {
      out_.lineBreak(look());
    }
    ++inParagraph_;
  } else if (isOneOf(node, kBlocks)) {
    out_.endBlock(look(), false);
    if (name == "stanza" && precededByStanza(node)) out_.emptyParagraph(look());
    if (name == "table") addNotice(notices_, Notice::TablesAsText);
  } else if (name == "strong") {
    format.bold = true;
  } else if (name == "emphasis") {
    format.underline = true;
  } else if (name == "strikethrough") {
    format.strikeOut = true;
  }
  looks_.push_back(format);
  return true;
}

void Fb2BodyReader::leave(xmlNode* node) {
  const doc::CharFormat format = look();
  looks_.pop_back();
  if (isElement(node, "title")) {
    out_.endBlock(format, false);
    titleLines_ = -1;
  } else if (isOneOf(node, kParagraphs)) {
    --inParagraph_;
    if (titleLines_ < 0) out_.endBlock(format, false);
  } else if (isOneOf(node, kBlocks)) {
    out_.endBlock(look(), false);
  }
}

}  // namespace readers
