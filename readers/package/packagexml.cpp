/*
 * Parses one XML part with libxml2 and offers small helpers to find elements, attributes and text
 * in the tree. The helpers match on namespace URI and local name, so the prefixes a document picks
 * don't matter. The tree belongs to PackageXml, and nodes and string views taken from it are valid
 * only as long as it lives.
 */
#include "packagexml.h"

#include <libxml/parser.h>

#include <climits>

namespace readers {
namespace {

// Never XML_PARSE_NOENT nor XML_PARSE_DTDLOAD: entities stay references and no DTD is read.
// libxml2's own depth limit (256 without XML_PARSE_HUGE) bounds how deep a tree can be.
constexpr int kOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOCDATA;

// libxml2 uses null for absent strings, which a string_view can't be built from.
std::string_view view(const xmlChar* text) {
  return text ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

// A bare document type passes; one that declares general or parameter entities, or names an
// external identifier, does not.
bool declaresEntities(const xmlDtd* dtd) {
  return dtd && (dtd->entities || dtd->pentities || dtd->ExternalID || dtd->SystemID);
}

xmlDoc* parseWith(std::string_view bytes, int options) {
  return xmlReadMemory(bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr, options);
}

// Entity references stay nodes of their own in the tree and add nothing here.
void appendText(const xmlNode* node, std::string& out) {
  for (const xmlNode* n = node->children; n; n = n->next) {
    if (n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) out += view(n->content);
    if (n->type == XML_ELEMENT_NODE) appendText(n, out);
  }
}

}  // namespace

ParsedXml PackageXml::parse(std::string_view bytes) {
  // A static's initialiser runs once, even with several threads, so the library is set up before
  // the first parse.
  static const bool initialised = (xmlInitParser(), true);
  (void)initialised;
  // xmlReadMemory takes its length as an int, so a larger size must be turned away before the
  // cast.
  if (bytes.size() > INT_MAX) return ReadError::TooLarge;
  bool mended = false;
  xmlDoc* doc = parseWith(bytes, kOptions);
  if (!doc) {
    doc = parseWith(bytes, kOptions | XML_PARSE_RECOVER);
    mended = true;
  }
  if (!doc) return ReadError::Damaged;
  // The tree takes ownership before the checks below, so that each early return frees the
  // document.
  PackageXml tree(doc, mended);
  if (declaresEntities(doc->intSubset) || declaresEntities(doc->extSubset)) return ReadError::Unsafe;
  if (!tree.root()) return ReadError::Damaged;
  return tree;
}

bool isElement(const xmlNode* node, std::string_view ns, std::string_view name) {
  // The type comes first because libxml2 gives its text nodes a name too, "text".
  return node && node->type == XML_ELEMENT_NODE && nameOf(node) == name && namespaceOf(node) == ns;
}

std::string_view namespaceOf(const xmlNode* node) {
  return node->ns ? view(node->ns->href) : std::string_view();
}

std::string_view nameOf(const xmlNode* node) { return view(node->name); }

// An attribute that is present but empty gives an empty string, not nullopt, so callers can tell
// the two apart. The node must be an element, as only those have properties.
std::optional<std::string> attribute(const xmlNode* node, std::string_view ns, std::string_view name) {
  for (const xmlAttr* a = node->properties; a; a = a->next) {
    const std::string_view attributeNs = a->ns ? view(a->ns->href) : std::string_view();
    if (view(a->name) != name || attributeNs != ns) continue;
    std::string value;
    for (const xmlNode* n = a->children; n; n = n->next)
      if (n->type == XML_TEXT_NODE) value += view(n->content);
    return value;
  }
  return std::nullopt;
}

const xmlNode* child(const xmlNode* node, std::string_view ns, std::string_view name) {
  for (const xmlNode* n = node->children; n; n = n->next)
    if (isElement(n, ns, name)) return n;
  return nullptr;
}

std::string textBelow(const xmlNode* node) {
  std::string text;
  appendText(node, text);
  return text;
}

std::string lineBelow(const xmlNode* node) {
  std::string line;
  bool space = false;
  for (const char c : textBelow(node)) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      // White space is only remembered here and written before the next other character, so none
      // is left at either end: "  A \n B " becomes "A B".
      space = !line.empty();
      continue;
    }
    if (space) line += ' ';
    space = false;
    line += c;
  }
  return line;
}

}  // namespace readers
