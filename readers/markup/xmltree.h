#pragma once

#include <libxml/tree.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace readers {

/// The most bytes libxml2 reads at once; a longer markup file is too large to open.
inline constexpr std::size_t kMaxMarkupBytes = 0x7FFFFFFF;

/// A document libxml2 parsed, owned, and whether the parser had to mend its markup.
class XmlTree {
public:
  /// XML as books carry it: the encoding from the byte-order mark or the prolog, markup that is
  /// not well-formed read as far as libxml2's recovery goes; no DTD, entity or file loaded.
  static XmlTree parseXml(std::string_view bytes);

  /// HTML as browsers take it: `encoding` (an IANA name) when the caller knows it, else what a
  /// byte-order mark or the page's meta says, else UTF-8.
  static XmlTree parseHtml(std::string_view bytes, const char* encoding);

  /// The root element; nullptr when nothing could be read.
  xmlNode* root() const;
  /// The encoding the document declared (prolog, meta or byte-order mark) or was read in;
  /// empty when neither.
  std::string encoding() const;
  /// Whether the parser reported an error it recovered from.
  bool mended() const { return mended_; }

private:
  struct Free {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
  };
  std::unique_ptr<xmlDoc, Free> doc_;
  bool mended_ = false;
};

/// Whether the node is an element of this local name, in any namespace.
bool isElement(const xmlNode* node, std::string_view name);

/// The local name of an element, empty for other nodes.
std::string_view localName(const xmlNode* node);

/// The first child element of this local name; nullptr when there is none.
xmlNode* childElement(const xmlNode* node, std::string_view name);

/// An attribute's value by local name, in any namespace; empty when it is missing.
std::string attribute(const xmlNode* node, std::string_view name);

/// Visits the descendants of `node` in document order, without recursion since a tree may be as
/// deep as the parser allows: `enter(n)` says whether to go into n's children, and `leave(n)`
/// follows, after them, for every element that `enter` went into.
template <class Enter, class Leave>
void walkTree(xmlNode* node, Enter&& enter, Leave&& leave) {
  if (node == nullptr) return;
  xmlNode* at = node->children;
  while (at != nullptr) {
    const bool entered = enter(at) && at->type == XML_ELEMENT_NODE;
    if (entered && at->children != nullptr) {
      at = at->children;
      continue;
    }
    if (entered) leave(at);
    while (at->next == nullptr) {
      at = at->parent;
      if (at == node || at == nullptr) return;
      leave(at);
    }
    at = at->next;
  }
}

/// What an entity reference shows: the text it stands for when that is plain text, else the
/// reference as written ("&name;"), so that no entity is ever expanded into markup.
std::string entityText(const xmlNode* reference);

/// The first element of this local name at or under the node, in document order; nullptr when
/// there is none.
xmlNode* firstElement(xmlNode* root, std::string_view name);

/// Text as metadata carry it: each run of white space one space, none at the ends, and valid
/// UTF-8, a byte that starts no character as U+FFFD.
std::string tidiedText(std::string_view text);

/// The text with ASCII capitals in lower case, as HTML compares names.
std::string asciiLowered(std::string_view text);

/// The text of the node's descendants in document order, without entity references' content.
std::string textContent(const xmlNode* node);

}  // namespace readers
