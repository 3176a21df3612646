#pragma once

#include <libxml/tree.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "readresult.h"

namespace readers {

class PackageXml;

/// A part parsed, or why it gives nothing.
using ParsedXml = std::variant<PackageXml, ReadError>;

/// One XML part of a document parsed by libxml2 with nothing fetched, no entity expanded and
/// no DTD loaded: the tree, and whether the markup had to be mended to give it.
class PackageXml {
public:
  /// Parses strictly, then, when that fails, as far as the markup goes. A part that declares
  /// entities or names an outside DTD is refused as unsafe.
  static ParsedXml parse(std::string_view bytes);

  const xmlNode* root() const { return xmlDocGetRootElement(doc_.get()); }
  bool mended() const { return mended_; }

private:
  struct Free {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
  };
  PackageXml(xmlDoc* doc, bool mended) : doc_(doc), mended_(mended) {}
  std::unique_ptr<xmlDoc, Free> doc_;
  bool mended_ = false;
};

/// Whether the node is an element of that namespace and local name.
bool isElement(const xmlNode* node, std::string_view ns, std::string_view name);

/// The namespace of an element, empty when it has none.
std::string_view namespaceOf(const xmlNode* node);

/// The local name of an element.
std::string_view nameOf(const xmlNode* node);

/// The value of an attribute of that namespace and local name; an empty namespace matches
/// an attribute without one.
std::optional<std::string> attribute(const xmlNode* node, std::string_view ns, std::string_view name);

/// The first child element of that namespace and name, or null.
const xmlNode* child(const xmlNode* node, std::string_view ns, std::string_view name);

/// All the text below a node, in document order.
std::string textBelow(const xmlNode* node);

/// The text below a node as one line: white space trimmed at both ends and each run of it
/// inside made one space, as a title or a name is meant.
std::string lineBelow(const xmlNode* node);

}  // namespace readers
