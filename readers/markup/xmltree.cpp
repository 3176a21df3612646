#include "xmltree.h"

#include "quieterrors.h"
#include "utf8.h"

#include <libxml/HTMLparser.h>
#include <libxml/SAX2.h>
#include <libxml/entities.h>
#include <libxml/parser.h>

#include <algorithm>
#include <string>

namespace readers {
namespace {

// What a reader of outside bytes asks of libxml2: recover, and never reach beyond the bytes
// (no network; no DTD loaded and no entity substituted, since neither DTDLOAD nor NOENT is
// asked; XInclude is never processed). The depth limit stays libxml2's: no PARSE_HUGE.
constexpr int kXmlOptions =
    XML_PARSE_RECOVER | XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOCDATA;
constexpr int kHtmlOptions =
    HTML_PARSE_RECOVER | HTML_PARSE_NONET | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING;

// An undefined entity such as "&nbsp;" in a book written for a DTD nobody loads: libxml2 drops
// it, so the parser is handed an entity of its own: HTML's character of that name when HTML has
// one, else the reference as it was written. The reader counts it as mended markup, unless the
// document names an external DTD that would define it.
struct EntityKeeper {
  bool made = false;
};

xmlEntity* entityOrItsName(void* context, const xmlChar* name) {
  auto* parser = static_cast<xmlParserCtxt*>(context);
  if (xmlEntity* known = xmlSAX2GetEntity(context, name)) return known;
  if (parser->inSubset != 0 || parser->myDoc == nullptr) return nullptr;
  if (parser->myDoc->intSubset == nullptr &&
      xmlCreateIntSubset(parser->myDoc, nullptr, nullptr, nullptr) == nullptr)
    return nullptr;
  const htmlEntityDesc* html = htmlEntityLookup(name);
  // XHTML names its DTD, which is never loaded: HTML's entities are what it defines.
  if (html == nullptr || parser->hasExternalSubset == 0)
    static_cast<EntityKeeper*>(parser->_private)->made = true;
  const std::string content = html != nullptr
                                  ? "&#" + std::to_string(html->value) + ";"
                                  : "&amp;" + std::string(reinterpret_cast<const char*>(name)) + ";";
  return xmlAddDocEntity(parser->myDoc, name, XML_INTERNAL_GENERAL_ENTITY, nullptr, nullptr,
                         reinterpret_cast<const xmlChar*>(content.c_str()));
}

int byteCount(std::string_view bytes) {
  return bytes.size() > INT_MAX ? INT_MAX : static_cast<int>(bytes.size());
}

}  // namespace

XmlTree XmlTree::parseXml(std::string_view bytes) {
  const QuietErrors quiet;
  XmlTree tree;
  xmlParserCtxt* parser = xmlNewParserCtxt();
  if (parser == nullptr) return tree;
  EntityKeeper keeper;
  parser->_private = &keeper;
  parser->sax->getEntity = entityOrItsName;
  tree.doc_.reset(xmlCtxtReadMemory(parser, bytes.data(), byteCount(bytes), nullptr, nullptr, kXmlOptions));
  tree.mended_ = parser->wellFormed == 0 || keeper.made;
  xmlFreeParserCtxt(parser);
  return tree;
}

XmlTree XmlTree::parseHtml(std::string_view bytes, const char* encoding) {
  const QuietErrors quiet;
  XmlTree tree;
  htmlParserCtxt* parser = htmlNewParserCtxt();
  if (parser == nullptr) return tree;
  tree.doc_.reset(
      htmlCtxtReadMemory(parser, bytes.data(), byteCount(bytes), nullptr, encoding, kHtmlOptions));
  tree.mended_ = parser->wellFormed == 0;
  htmlFreeParserCtxt(parser);
  return tree;
}

std::string XmlTree::encoding() const {
  return doc_ && doc_->encoding != nullptr ? reinterpret_cast<const char*>(doc_->encoding) : std::string();
}

xmlNode* XmlTree::root() const { return doc_ ? xmlDocGetRootElement(doc_.get()) : nullptr; }

std::string_view localName(const xmlNode* node) {
  if (node == nullptr || node->type != XML_ELEMENT_NODE || node->name == nullptr) return {};
  return reinterpret_cast<const char*>(node->name);
}

bool isElement(const xmlNode* node, std::string_view name) { return localName(node) == name; }

xmlNode* childElement(const xmlNode* node, std::string_view name) {
  if (node == nullptr) return nullptr;
  for (xmlNode* child = node->children; child != nullptr; child = child->next)
    if (isElement(child, name)) return child;
  return nullptr;
}

std::string attribute(const xmlNode* node, std::string_view name) {
  if (node == nullptr || node->type != XML_ELEMENT_NODE) return {};
  for (const xmlAttr* attr = node->properties; attr != nullptr; attr = attr->next) {
    if (attr->name == nullptr || reinterpret_cast<const char*>(attr->name) != name) continue;
    std::string value;
    for (const xmlNode* part = attr->children; part != nullptr; part = part->next)
      if (part->content != nullptr) value += reinterpret_cast<const char*>(part->content);
    return value;
  }
  return {};
}

std::string entityText(const xmlNode* reference) {
  const std::string asWritten =
      "&" + std::string(reference->name ? reinterpret_cast<const char*>(reference->name) : "") + ";";
  const auto* entity = reinterpret_cast<const xmlEntity*>(reference->children);
  if (entity == nullptr || entity->type != XML_ENTITY_DECL || entity->children == nullptr) return asWritten;
  std::string text;
  for (const xmlNode* part = entity->children; part != nullptr; part = part->next) {
    if (part->type != XML_TEXT_NODE) return asWritten;
    if (part->content != nullptr) text += reinterpret_cast<const char*>(part->content);
  }
  return text;
}

xmlNode* firstElement(xmlNode* root, std::string_view name) {
  if (root == nullptr || isElement(root, name)) return root;
  xmlNode* found = nullptr;
  walkTree(
      root,
      [&](xmlNode* node) {
        if (found != nullptr || node->type != XML_ELEMENT_NODE) return false;
        if (isElement(node, name)) found = node;
        return found == nullptr;
      },
      [](xmlNode*) {});
  return found;
}

std::string tidiedText(std::string_view text) {
  std::string out;
  bool space = false;
  for (std::size_t i = 0; i < text.size();) {
    const char ch = text[i];
    if (ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\f') {
      space = !out.empty();
      ++i;
      continue;
    }
    if (space) out += ' ';
    space = false;
    // Recovery can leave bytes that are no UTF-8 in the tree; they stand as U+FFFD.
    char32_t decoded = 0;
    const std::size_t n = codec::utf8Sequence(text, i, decoded);
    out.append(n ? text.substr(i, n) : std::string_view("\xEF\xBF\xBD"));
    i += n ? n : 1;
  }
  return out;
}

std::string asciiLowered(std::string_view text) {
  std::string out(text);
  for (char& ch : out)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  return out;
}

std::string textContent(const xmlNode* node) {
  std::string text;
  if (node == nullptr) return text;
  // Walked without recursion: the tree may be as deep as the parser allows.
  const xmlNode* at = node->children;
  while (at != nullptr && at != node) {
    if ((at->type == XML_TEXT_NODE || at->type == XML_CDATA_SECTION_NODE) && at->content != nullptr)
      text += reinterpret_cast<const char*>(at->content);
    if (at->type == XML_ELEMENT_NODE && at->children != nullptr) {
      at = at->children;
      continue;
    }
    while (at != node && at->next == nullptr) at = at->parent;
    if (at != node) at = at->next;
  }
  return text;
}

}  // namespace readers
