#include "webpagereader.h"

#include "htmlbodyreader.h"
#include "settings.h"
#include "utf8.h"
#include "xmltree.h"

#include <algorithm>
#include <string>

namespace readers {
namespace {

bool isUtf8(std::string_view bytes) {
  char32_t ch = 0;
  for (std::size_t i = 0; i < bytes.size();) {
    const std::size_t n = codec::utf8Sequence(bytes, i, ch);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

// libxml2 takes a page that declares nothing for Latin-1; pages today are UTF-8, and older
// Russian ones Windows-1251. Pages declare their encoding near the start (HTML asks for the
// first 1024 bytes), so only a start is parsed to learn whether this one does.
XmlTree parsedPage(std::string_view bytes) {
  constexpr std::size_t kDeclarationReach = 4096;
  if (bytes.size() > kDeclarationReach) {
    if (!XmlTree::parseHtml(bytes.substr(0, kDeclarationReach), nullptr).encoding().empty())
      return XmlTree::parseHtml(bytes, nullptr);
  } else {
    XmlTree tree = XmlTree::parseHtml(bytes, nullptr);
    if (!tree.encoding().empty()) return tree;
  }
  return XmlTree::parseHtml(bytes, isUtf8(bytes) ? "UTF-8" : "windows-1251");
}

}  // namespace

ReadOutcome readWebPage(std::string_view bytes) {
  if (bytes.size() > kMaxMarkupBytes) return ReadError::TooLarge;
  const XmlTree tree = parsedPage(bytes);
  xmlNode* root = tree.root();
  if (root == nullptr) return ReadError::Damaged;
  ReadResult result;
  // Browsers take tag soup as it comes, so a page's repairs are not told as mended markup.
  result.book.title = tidiedText(textContent(firstElement(firstElement(root, "head"), "title")));
  HtmlBodyReader reader({.headingLevels = 6, .keepSpaces = false}, result.notices);
  reader.read(bodyOf(root));
  result.document = reader.finish();
  return result;
}

bool isLectorelPage(std::string_view bytes) {
  // The generator stands in the head, at the start of the page.
  const XmlTree tree =
      XmlTree::parseHtml(bytes.substr(0, std::min<std::size_t>(bytes.size(), 4096)), nullptr);
  xmlNode* head = firstElement(tree.root(), "head");
  if (head == nullptr) return false;
  const std::string product = asciiLowered(Settings{}.productName);
  for (xmlNode* node = head->children; node != nullptr; node = node->next) {
    if (!isElement(node, "meta") || asciiLowered(attribute(node, "name")) != "generator") continue;
    if (asciiLowered(attribute(node, "content")).starts_with(product)) return true;
  }
  return false;
}

}  // namespace readers
