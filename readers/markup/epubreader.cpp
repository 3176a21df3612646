/*
 * Reads an EPUB through the caller's entry lookup: the container file names the package document,
 * whose manifest maps ids to files and whose spine gives their order. One HtmlBodyReader takes the
 * spine's documents in turn and gathers them into a single text. A container or package that
 * cannot be used ends the reading with an error, while a single document that is absent or cannot
 * be parsed is passed over.
 */
#include "epubreader.h"

#include "epubpaths.h"
#include "htmlbodyreader.h"
#include "noticelist.h"
#include "unknownauthor.h"
#include "xmltree.h"

#include <map>
#include <string>
#include <vector>

namespace readers {
namespace {

struct ManifestItem {
  std::string href;
  std::string mediaType;
};

// The package document's path, as the container's first rootfile names it.
std::optional<std::string> packagePath(const XmlTree& container) {
  xmlNode* rootfiles = firstElement(container.root(), "rootfiles");
  for (xmlNode* node = rootfiles ? rootfiles->children : nullptr; node != nullptr; node = node->next) {
    if (!isElement(node, "rootfile")) continue;
    const std::string fullPath = attribute(node, "full-path");
    if (!fullPath.empty()) return fullPath;
  }
  return std::nullopt;
}

// An empty type passes too, so an item that states none is still tried as text.
bool isTextDocument(std::string_view mediaType) {
  return mediaType == "application/xhtml+xml" || mediaType == "text/html" || mediaType.empty();
}

// A document of the spine: XHTML as XML, or, when it is too broken for that, as HTML.
XmlTree parsedDocument(std::string_view bytes) {
  XmlTree tree = XmlTree::parseXml(bytes);
  if (tree.root() != nullptr) return tree;
  return XmlTree::parseHtml(bytes, nullptr);
}

}  // namespace

ReadOutcome readEpub(const EntryReader& fileAt) {
  const std::optional<std::string> containerBytes = fileAt("META-INF/container.xml");
  if (!containerBytes) return ReadError::Damaged;
  const std::optional<std::string> rootfile = packagePath(XmlTree::parseXml(*containerBytes));
  if (!rootfile) return ReadError::Damaged;
  // The path counts from the container's top, not from META-INF, hence the empty folder.
  const std::optional<std::string> opfPath = entryPath("", *rootfile);
  if (!opfPath) return ReadError::Unsafe;
  const std::optional<std::string> opfBytes = fileAt(*opfPath);
  if (!opfBytes) return ReadError::Damaged;
  if (opfBytes->size() > kMaxMarkupBytes) return ReadError::TooLarge;
  const XmlTree package = XmlTree::parseXml(*opfBytes);
  if (package.root() == nullptr) return ReadError::Damaged;

  ReadResult result;
  if (package.mended()) addNotice(result.notices, Notice::MarkupMended);
  xmlNode* metadata = firstElement(package.root(), "metadata");
  result.book.title = tidiedText(textContent(firstElement(metadata, "title")));
  result.book.author = std::string(namedAuthor(tidiedText(textContent(firstElement(metadata, "creator")))));

  std::map<std::string, ManifestItem> manifest;
  xmlNode* manifestNode = firstElement(package.root(), "manifest");
  for (xmlNode* node = manifestNode ? manifestNode->children : nullptr; node != nullptr; node = node->next) {
    // When an id is repeated, the later item replaces the earlier one.
    if (isElement(node, "item"))
      manifest[attribute(node, "id")] = {attribute(node, "href"), attribute(node, "media-type")};
  }
  // Every path is checked before any document is read: a book that points outside itself is refused whole.
  std::vector<std::string> documents;
  // Hrefs count from the package's own folder: with "EPUB/package.opf", "text/a.xhtml" becomes
  // "EPUB/text/a.xhtml".
  const std::string folder = folderOf(*opfPath);
  xmlNode* spine = firstElement(package.root(), "spine");
  for (xmlNode* node = spine ? spine->children : nullptr; node != nullptr; node = node->next) {
    if (!isElement(node, "itemref")) continue;
    const auto item = manifest.find(attribute(node, "idref"));
    // An idref with no item, or an item that is not text, is dropped before its path is looked at.
    if (item == manifest.end() || !isTextDocument(item->second.mediaType)) continue;
    const std::optional<std::string> path = entryPath(folder, item->second.href);
    if (!path) return ReadError::Unsafe;
    // An empty path names no entry to read. A path the spine names twice is kept twice.
    if (!path->empty()) documents.push_back(*path);
  }

  // Headings h1 to h3 get the large size; h4 to h6 are still paragraphs of their own. The reader
  // holds a reference to result.notices, so result has to outlive it.
  HtmlBodyReader reader({.headingLevels = 3, .keepSpaces = true}, result.notices);
  bool anyRead = false;
  for (const std::string& path : documents) {
    const std::optional<std::string> bytes = fileAt(path);
    if (!bytes) continue;
    // The limit holds for each document by itself, not for their sum.
    if (bytes->size() > kMaxMarkupBytes) return ReadError::TooLarge;
    const XmlTree document = parsedDocument(*bytes);
    if (document.root() == nullptr) continue;
    if (document.mended()) addNotice(result.notices, Notice::MarkupMended);
    reader.read(bodyOf(document.root()));
    // Set once a document parses, even if its body has no text: such a book gives an empty
    // document, not an error.
    anyRead = true;
  }
  if (!anyRead) return ReadError::Damaged;
  result.document = reader.finish();
  return result;
}

}  // namespace readers
