#include "fb2reader.h"

#include "fb2bodyreader.h"
#include "noticelist.h"
#include "unknownauthor.h"
#include "xmltree.h"

#include <string>
#include <vector>

namespace readers {
namespace {

BookInfo bookInfo(const xmlNode* root) {
  BookInfo info;
  const xmlNode* titleInfo = childElement(childElement(root, "description"), "title-info");
  if (titleInfo == nullptr) return info;
  info.title = tidiedText(textContent(childElement(titleInfo, "book-title")));
  const xmlNode* author = childElement(titleInfo, "author");
  for (std::string_view part : {"first-name", "middle-name", "last-name"}) {
    const std::string name = tidiedText(textContent(childElement(author, part)));
    if (name.empty()) continue;
    if (!info.author.empty()) info.author += ' ';
    info.author += name;
  }
  if (info.author.empty()) info.author = tidiedText(textContent(childElement(author, "nickname")));
  info.author = std::string(namedAuthor(info.author));
  return info;
}

}  // namespace

ReadOutcome readFb2(std::string_view bytes) {
  if (bytes.size() > kMaxMarkupBytes) return ReadError::TooLarge;
  const XmlTree tree = XmlTree::parseXml(bytes);
  xmlNode* root = tree.root();
  if (root == nullptr) return ReadError::Damaged;
  ReadResult result;
  if (tree.mended()) addNotice(result.notices, Notice::MarkupMended);
  result.book = bookInfo(root);
  // The cover is a picture the document does not keep either.
  if (firstElement(firstElement(childElement(root, "description"), "coverpage"), "image") != nullptr)
    addNotice(result.notices, Notice::PicturesLeftOut);
  // A tag left open before a body puts the body inside it: bodies are looked for at any depth.
  std::vector<xmlNode*> bodies;
  std::vector<xmlNode*> notes;
  walkTree(
      root,
      [&](xmlNode* node) {
        if (!isElement(node, "body")) return node->type == XML_ELEMENT_NODE;
        (isNotesBody(node) ? notes : bodies).push_back(node);
        return false;
      },
      [](xmlNode*) {});
  // Markup with no body at all is read whole.
  if (bodies.empty() && notes.empty()) bodies.push_back(root);
  Fb2BodyReader reader(result.notices);
  for (xmlNode* body : bodies) reader.readBody(body);
  for (xmlNode* body : notes) reader.readBody(body);
  result.document = reader.finish();
  return result;
}

}  // namespace readers
