#include "webpagereader.h"

#include "htmlbodyreader.h"
#include "settings.h"
#include "utf8decoder.h"
#include "xmltree.h"

#include <string>

namespace readers {
namespace {

bool isUtf8(std::string_view bytes) {
  char32_t ch = 0;
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t n = rtf::utf8Sequence(bytes, i, ch);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

// libxml2 takes a page that declares nothing for Latin-1; pages today are UTF-8, and older
// Russian ones Windows-1251.
XmlTree parsedPage(std::string_view bytes) {
  XmlTree tree = XmlTree::parseHtml(bytes, nullptr);
  if (!tree.encoding().empty()) return tree;
  return XmlTree::parseHtml(bytes, isUtf8(bytes) ? "UTF-8" : "windows-1251");
}

std::string lowered(std::string text) {
  for (char& ch : text)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  return text;
}

// The first element of this name anywhere under the root, body text included.
xmlNode* firstElement(xmlNode* root, std::string_view name) {
  if (isElement(root, name)) return root;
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

std::string tidied(std::string_view text) {
  std::string out;
  bool space = false;
  for (char ch : text) {
    if (ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\f') {
      space = !out.empty();
      continue;
    }
    if (space) out += ' ';
    space = false;
    out += ch;
  }
  return out;
}

}  // namespace

ReadOutcome readWebPage(std::string_view bytes) {
  const XmlTree tree = parsedPage(bytes);
  xmlNode* root = tree.root();
  if (root == nullptr) return ReadError::Damaged;
  ReadResult result;
  // Browsers take tag soup as it comes, so a page's repairs are not told as mended markup.
  result.book.title = tidied(textContent(firstElement(root, "title")));
  HtmlBodyReader reader({.headingLevels = 6, .keepSpaces = false}, result.notices);
  reader.read(bodyOf(root));
  result.document = reader.finish();
  return result;
}

bool isLectorelPage(std::string_view bytes) {
  const XmlTree tree = parsedPage(bytes);
  xmlNode* head = firstElement(tree.root(), "head");
  if (head == nullptr) return false;
  const std::string product = lowered(Settings{}.productName);
  for (xmlNode* node = head->children; node != nullptr; node = node->next) {
    if (!isElement(node, "meta") || lowered(attribute(node, "name")) != "generator") continue;
    if (lowered(attribute(node, "content")).starts_with(product)) return true;
  }
  return false;
}

}  // namespace readers
