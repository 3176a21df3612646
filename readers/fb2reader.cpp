/*
 * Turns FictionBook markup into a document with the book's title and author. readFb2 parses the
 * bytes into a tree, takes the metadata from the description, sorts the bodies into text and
 * notes, and runs one BodyReader over the text bodies first and the notes after them. The reader
 * walks each body with a stack of looks that grows on entering an element and shrinks on leaving
 * it, and feeds the text to a single ParagraphCollector, which gives the document at the end.
 */
#include "fb2reader.h"

#include "noticelist.h"
#include "paragraphcollector.h"
#include "textlooks.h"
#include "xmltree.h"

#include <array>
#include <string>
#include <vector>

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

bool isNotesBody(const xmlNode* body) {
  const std::string name = attribute(body, "name");
  return name == "notes" || name == "comments";
}

// Text as metadata carries it: white space runs as one space, none at the ends.
std::string tidied(std::string_view text) {
  std::string out;
  bool space = false;
  for (char ch : text) {
    if (ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r') {
      // A blank only marks a space as due, and not before the first character; it is written when
      // the next character comes. So " A \n B " gives "A B", the last blank never being written.
      space = !out.empty();
      continue;
    }
    if (space) out += ' ';
    space = false;
    out += ch;
  }
  return out;
}

BookInfo bookInfo(const xmlNode* root) {
  BookInfo info;
  const xmlNode* titleInfo = childElement(childElement(root, "description"), "title-info");
  if (titleInfo == nullptr) return info;
  info.title = tidied(textContent(childElement(titleInfo, "book-title")));
  const xmlNode* author = childElement(titleInfo, "author");
  // Empty parts are skipped so that a missing middle name leaves no double space; the nickname
  // serves when all three are empty.
  for (std::string_view part : {"first-name", "middle-name", "last-name"}) {
    const std::string name = tidied(textContent(childElement(author, part)));
    if (name.empty()) continue;
    if (!info.author.empty()) info.author += ' ';
    info.author += name;
  }
  if (info.author.empty()) info.author = tidied(textContent(childElement(author, "nickname")));
  return info;
}

/// Walks the bodies of a book into paragraphs, keeping the looks of the elements it is inside.
class BodyReader {
public:
  explicit BodyReader(std::vector<Notice>& notices) : notices_(notices) {}

  void readBody(xmlNode* body) {
    notesBody_ = isNotesBody(body);
    if (notesBody_) addNotice(notices_, Notice::NotesAtEnd);
    walkTree(
        body, [this](xmlNode* node) { return enter(node); }, [this](xmlNode* node) { leave(node); });
    // A root read for want of a body need not be one of kBlocks, so its last loose text is closed
    // here, before another body or finish.
    out_.endBlock(look(), false);
  }

  rtf::Document finish() { return out_.finish(rtf::CharFormat{}); }

private:
  const rtf::CharFormat& look() const { return looks_.empty() ? normal_ : looks_.back(); }

  // A title is a heading in the large size, except a note's, which would make each note a chapter.
  bool titleIsHeading(const xmlNode* title) const {
    return !notesBody_ || (title->parent != nullptr && isElement(title->parent, "body"));
  }

  // Returns true to have the element's children read, having pushed exactly one look for it; the
  // early returns push none. leave pops without asking, so walkTree must call it just for nodes
  // where this returned true.
  bool enter(xmlNode* node) {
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
      // titleLines_ is tested before it is raised, so the first line of a title brings no break. A
      // title of "Part", an empty line and "One" meets 0, 1 and 2 and gets breaks before the
      // second and third, which leaves a blank line between the words.
      if (titleLines_ < 0) {
        out_.emptyParagraph(look());
      } else if (titleLines_++ > 0) {
        out_.lineBreak(look());
      }
      return false;
    }
    rtf::CharFormat format = look();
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
      // A count and not a flag, because paragraphs can nest: leaving a p inside a td goes from 2
      // to 1, and the rest of the cell still keeps its spaces.
      ++inParagraph_;
    } else if (isOneOf(node, kBlocks)) {
      out_.endBlock(look(), false);
      // Parts stanzas from each other but not from what stands before the first: three stanzas get
      // two empty paragraphs.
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

  void leave(xmlNode* node) {
    // A copy, because look() refers into the stack and the pop ends that entry. A title or
    // paragraph closes in its own look, a block in that of its surroundings.
    const rtf::CharFormat format = look();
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

  static bool precededByStanza(const xmlNode* node) {
    for (const xmlNode* before = node->prev; before != nullptr; before = before->prev)
      if (isElement(before, "stanza")) return true;
    return false;
  }

  std::vector<Notice>& notices_;
  ParagraphCollector out_;
  const rtf::CharFormat normal_{};
  std::vector<rtf::CharFormat> looks_;
  int titleLines_ = -1;  // the lines of the title being read, -1 outside a title
  int inParagraph_ = 0;
  bool notesBody_ = false;
};

}  // namespace

ReadOutcome readFb2(std::string_view bytes) {
  const XmlTree tree = XmlTree::parseXml(bytes);
  xmlNode* root = tree.root();
  if (root == nullptr) return ReadError::Damaged;
  ReadResult result;
  if (tree.mended()) addNotice(result.notices, Notice::MarkupMended);
  result.book = bookInfo(root);
  // A tag left open before a body puts the body inside it: bodies are looked for at any depth.
  std::vector<xmlNode*> bodies;
  std::vector<xmlNode*> notes;
  walkTree(
      root,
      [&](xmlNode* node) {
        if (!isElement(node, "body")) return node->type == XML_ELEMENT_NODE;
        (isNotesBody(node) ? notes : bodies).push_back(node);
        // The search does not go inside a body, so one nested in another is read once, as part of
        // the outer.
        return false;
      },
      [](xmlNode*) {});
  // Markup with no body at all is read whole.
  if (bodies.empty() && notes.empty()) bodies.push_back(root);
  BodyReader reader(result.notices);
  for (xmlNode* body : bodies) reader.readBody(body);
  for (xmlNode* body : notes) reader.readBody(body);
  result.document = reader.finish();
  return result;
}

}  // namespace readers
