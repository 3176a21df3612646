/*
 * Turns a Word package into a document of styled paragraphs. readDocx follows the package's
 * relationships to the main part, loads the styles and notes that go with it, and lets a
 * BodyWalker write the text into a ResultBuilder as it meets it. Notes must be registered before
 * the body is walked, since a reference to an unknown note writes nothing, and are written after
 * it, since the walk decides which are used and in what order. The walker keeps bare pointers into
 * the parsed parts, so these have to outlive it.
 */
#include "docxreader.h"

#include <map>
#include <string>
#include <vector>

#include "docxstyles.h"
#include "packageparts.h"
#include "resultbuilder.h"
#include "packagexml.h"

namespace readers {
namespace {

constexpr std::string_view kRelationshipsNs = "http://schemas.openxmlformats.org/package/2006/relationships";
constexpr std::string_view kDcNs = "http://purl.org/dc/elements/1.1/";

/// The targets of a relationships part, by the last step of their type.
using Targets = std::map<std::string, std::string, std::less<>>;

// Word's transitional and strict formats give one relationship different addresses that end alike,
// so ".../relationships/styles" yields "styles" for both. A type without a slash stays whole.
std::string lastStep(std::string_view type) {
  const std::size_t slash = type.rfind('/');
  return std::string(slash == std::string_view::npos ? type : type.substr(slash + 1));
}

// Targets are resolved against `fromFolder`, which is empty for the package's own relationships.
// An absent part gives an empty map, and of two relationships of one type the first stays, as
// emplace does not overwrite.
Targets targetsOf(const std::optional<PackageXml>& rels, std::string_view fromFolder) {
  Targets targets;
  if (!rels) return targets;
  for (const xmlNode* n = rels->root()->children; n; n = n->next) {
    if (!isElement(n, kRelationshipsNs, "Relationship")) continue;
    // An external target lies outside the package, so no part can be read from it.
    if (attribute(n, "", "TargetMode").value_or("") == "External") continue;
    const auto type = attribute(n, "", "Type");
    const auto target = attribute(n, "", "Target");
    if (type && target) targets.emplace(lastStep(*type), partPath(fromFolder, *target));
  }
  return targets;
}

std::string folderOf(std::string_view part) {
  const std::size_t slash = part.rfind('/');
  return std::string(slash == std::string_view::npos ? std::string_view() : part.substr(0, slash));
}

// Relationships lie in a _rels folder beside their part: "word/document.xml" gives
// "word/_rels/document.xml.rels", and "document.xml" gives "_rels/document.xml.rels".
std::string relsOf(std::string_view part) {
  const std::string folder = folderOf(part);
  const std::string name(part.substr(folder.empty() ? 0 : folder.size() + 1));
  return (folder.empty() ? "" : folder + "/") + "_rels/" + name + ".rels";
}

std::string targetOr(const Targets& targets, std::string_view type, std::string_view fallback) {
  const auto found = targets.find(type);
  return found == targets.end() ? std::string(fallback) : found->second;
}

/// Walks the document part's body into the builder, the notes after it.
class BodyWalker {
public:
  BodyWalker(std::string_view ns, const DocxStyles& styles, ResultBuilder& out)
      : ns_(ns), styles_(styles), out_(out), body_(styles.bodyPoints()) {}

  // The kind is part of the key because footnotes and endnotes may use the same ids: "footnote2"
  // and "endnote2" are different notes.
  void notesFrom(const xmlNode* root, std::string_view element) {
    if (!root) return;
    for (const xmlNode* n = root->children; n; n = n->next)
      if (isElement(n, ns_, element))
        if (const auto id = attribute(n, ns_, "id")) notes_[std::string(element) + *id] = n;
  }

  // Recurses into content controls and custom XML, and through table() into cells, so wrapped
  // paragraphs keep their place in document order.
  void blocks(const xmlNode* parent) {
    for (const xmlNode* n = parent->children; n; n = n->next) {
      if (is(n, "p")) paragraph(n);
      if (is(n, "tbl")) table(n);
      if (is(n, "sdt") || is(n, "customXml")) blocks(contentOf(n));
    }
  }

  // Each note's number stands where the note shows it, at its own reference mark, or ahead of
  // its first paragraph when it has none.
  void notesAtEnd() {
    // Goes by index and asks for the size each time, because a note's text may refer to another
    // note, which noteReference appends to referenced_ during this loop.
    for (std::size_t i = 0; i < referenced_.size(); ++i) {
      noteMark_ = "[" + std::to_string(i + 1) + "]";
      for (const xmlNode* n = referenced_[i]->children; n; n = n->next)
        if (is(n, "p")) paragraph(n);
      noteMark_.clear();
    }
  }

private:
  bool is(const xmlNode* n, std::string_view name) const { return isElement(n, ns_, name); }

  // Custom XML holds its blocks directly, without an sdtContent, so the node itself is the answer
  // there.
  const xmlNode* contentOf(const xmlNode* n) const {
    const xmlNode* content = child(n, ns_, "sdtContent");
    return content ? content : n;
  }

  struct ParagraphLook {
    DocxRunProps props;
    bool heading = false;
  };

  // The run's settings win over the paragraph's, one by one. A heading is large whatever its size;
  // other text is measured against the body, 28 half-points as 14 points. The fallback of 20 has
  // to equal the one in DocxStyles::bodyPoints, or text without a size would differ from the body.
  RunLook lookOf(const ParagraphLook& paragraph, const DocxRunProps& run) const {
    DocxRunProps props = paragraph.props;
    props.overlay(run);
    RunLook look;
    look.bold = props.bold.value_or(false);
    look.underline = props.underline.value_or(false);
    look.size = paragraph.heading ? TextSize::Large : textSizeFor(props.halfPoints.value_or(20) / 2.0, body_);
    return look;
  }

  // No element means visible text, but an element without a value means hidden.
  bool isHidden(const xmlNode* vanish) const {
    if (!vanish) return false;
    const std::string value = attribute(vanish, ns_, "val").value_or("true");
    return value != "false" && value != "0" && value != "off";
  }

  // Asked before the paragraph is written, to learn whether run() will meet a reference mark or
  // the number has to go ahead.
  bool holdsNoteMark(const xmlNode* p) const {
    for (const xmlNode* r = p->children; r; r = r->next)
      if (is(r, "r") && (child(r, ns_, "footnoteRef") || child(r, ns_, "endnoteRef"))) return true;
    return false;
  }

  void paragraph(const xmlNode* p) {
    const xmlNode* pPr = child(p, ns_, "pPr");
    std::string styleId;
    std::optional<int> outline;
    const xmlNode* markProps = nullptr;
    if (pPr) {
      if (const xmlNode* style = child(pPr, ns_, "pStyle"))
        styleId = attribute(style, ns_, "val").value_or("");
      if (const xmlNode* level = child(pPr, ns_, "outlineLvl")) {
        const std::string value = attribute(level, ns_, "val").value_or("9");
        // A level is one digit; a missing or longer value becomes 9, which isHeadingOutline takes
        // for body text.
        outline = value.size() == 1 && value[0] >= '0' && value[0] <= '9' ? value[0] - '0' : 9;
      }
      markProps = child(pPr, ns_, "rPr");
    }
    // paragraphProps falls back to the default style for an empty id, but isHeading does not, so
    // the default is filled in here.
    if (styleId.empty()) styleId = styles_.defaultParagraphStyle();
    // The paragraph's own outline level overrules its style: level 9 on a paragraph styled
    // Heading1 makes it body text.
    ParagraphLook look{styles_.paragraphProps(styleId),
                       outline ? isHeadingOutline(*outline) : styles_.isHeading(styleId)};
    if (!noteMark_.empty() && !holdsNoteMark(p)) writeNoteMark(lookOf(look, {}));
    inlines(p, look);
    // The paragraph mark has run properties of its own; without them the end takes the paragraph
    // style's look.
    out_.endParagraph(lookOf(look, runPropsOf(markProps, ns_)));
  }

  // Tracked deletions (del, moveFrom) are not among the wrappers entered, so changes read as if
  // they were accepted.
  void inlines(const xmlNode* parent, const ParagraphLook& look) {
    for (const xmlNode* n = parent->children; n; n = n->next) {
      if (is(n, "r")) run(n, look);
      // Links, tracked insertions, fields and content controls hold runs of their own.
      if (is(n, "hyperlink") || is(n, "ins") || is(n, "moveTo") || is(n, "fldSimple") || is(n, "smartTag") ||
          is(n, "customXml"))
        inlines(n, look);
      if (is(n, "sdt")) inlines(contentOf(n), look);
    }
  }

  void run(const xmlNode* r, const ParagraphLook& paragraph) {
    const xmlNode* rPr = child(r, ns_, "rPr");
    if (rPr && isHidden(child(rPr, ns_, "vanish"))) return;  // Word shows hidden text to no reader
    DocxRunProps props;
    if (rPr)
      if (const xmlNode* style = child(rPr, ns_, "rStyle"))
        props = styles_.characterProps(attribute(style, ns_, "val").value_or(""));
    // Direct formatting goes over the character style, and lookOf lays the result over the
    // paragraph's, so a direct "b" of 0 undoes a bold style.
    props.overlay(runPropsOf(rPr, ns_));
    const RunLook look = lookOf(paragraph, props);
    for (const xmlNode* n = r->children; n; n = n->next) {
      if (is(n, "t")) out_.addText(spacedText(textBelow(n)), look);
      if (is(n, "tab")) out_.addCharacter(u'\t', look);
      if (is(n, "cr")) out_.addCharacter(u'\u2028', look);
      // A page or column break breaks the line too: the phone has no pages to turn.
      if (is(n, "br")) out_.addCharacter(u'\u2028', look);
      if (is(n, "noBreakHyphen")) out_.addCharacter(u'\u2011', look);
      if (is(n, "softHyphen")) out_.addCharacter(u'\u00AD', look);
      // AlternateContent is matched by name alone, since it belongs to the markup compatibility
      // namespace and not to Word's.
      if (is(n, "drawing") || is(n, "pict") || is(n, "object") || nameOf(n) == "AlternateContent")
        out_.notice(Notice::PicturesLeftOut);
      if (is(n, "footnoteRef") || is(n, "endnoteRef")) writeNoteMark(look);
      if (is(n, "footnoteReference")) noteReference(n, "footnote", look);
      if (is(n, "endnoteReference")) noteReference(n, "endnote", look);
    }
  }

  // Clearing the mark after use keeps the note's later paragraphs from repeating the number. While
  // the body is walked the mark is empty, and nothing is written.
  void writeNoteMark(const RunLook& look) {
    if (noteMark_.empty()) return;
    out_.addText(noteMark_ + " ", look);
    out_.dropLeadingSpaces();
    noteMark_.clear();
  }

  // A line end inside a text element is white space to Word, not a break.
  static std::string spacedText(std::string text) {
    for (char& c : text)
      if (c == '\n' || c == '\r') c = ' ';
    return text;
  }

  // Footnotes and endnotes share one count, in order of first reference: footnote 5, endnote 5 and
  // footnote 5 again show [1], [2] and [1]. A reference to a note that was not registered leaves
  // no trace.
  void noteReference(const xmlNode* reference, std::string_view element, const RunLook& look) {
    const std::string key = std::string(element) + attribute(reference, ns_, "id").value_or("");
    const auto found = notes_.find(key);
    if (found == notes_.end()) return;
    // A note referred to again, even from within itself, keeps its number and is written once.
    auto [number, isNew] = numbers_.emplace(key, referenced_.size() + 1);
    if (isNew) referenced_.push_back(found->second);
    out_.addText("[" + std::to_string(number->second) + "]", look);
    out_.notice(Notice::NotesAtEnd);
  }

  // Cells are written one after another, row by row, so a table of two rows and two columns with a
  // paragraph in each cell gives four paragraphs.
  void table(const xmlNode* tbl) {
    out_.notice(Notice::TablesAsText);
    for (const xmlNode* row = tbl->children; row; row = row->next) {
      if (!is(row, "tr")) continue;
      for (const xmlNode* cell = row->children; cell; cell = cell->next)
        if (is(cell, "tc")) blocks(cell);
    }
  }

  std::string_view ns_;
  const DocxStyles& styles_;
  ResultBuilder& out_;
  // The body text's size in points, against which run sizes are judged.
  double body_;
  std::map<std::string, const xmlNode*> notes_;
  // By the keys of notes_, each referenced note's number, which is its place in referenced_ plus
  // one.
  std::map<std::string, std::size_t> numbers_;
  // The number still to be written for the note in hand, as "[3]"; empty at other times.
  std::string noteMark_;
  std::vector<const xmlNode*> referenced_;
};

BookInfo bookInfoOf(const std::optional<PackageXml>& core) {
  BookInfo book;
  if (!core) return book;
  if (const xmlNode* title = child(core->root(), kDcNs, "title")) book.title = lineBelow(title);
  if (const xmlNode* creator = child(core->root(), kDcNs, "creator")) book.author = lineBelow(creator);
  return book;
}

}  // namespace

ReadOutcome readDocx(std::string_view bytes) {
  OpenedPackage opened = PackageParts::open(bytes);
  if (const auto* error = std::get_if<ReadError>(&opened)) return *error;
  PackageParts& parts = std::get<PackageParts>(opened);

  // An error ends the reading, while an absent part comes as an empty optional, and the usual part
  // names then serve.
  OptionalPart packageRels = parts.xml("_rels/.rels");
  if (const auto* error = std::get_if<ReadError>(&packageRels)) return *error;
  const Targets packageTargets = targetsOf(std::get<std::optional<PackageXml>>(packageRels), "");
  const std::string mainPart = targetOr(packageTargets, "officeDocument", "word/document.xml");

  OptionalPart main = parts.xml(mainPart);
  if (const auto* error = std::get_if<ReadError>(&main)) return *error;
  const std::optional<PackageXml>& document = std::get<std::optional<PackageXml>>(main);
  // The main part is the one part a document cannot do without.
  if (!document) return ReadError::Damaged;
  const std::string_view ns = namespaceOf(document->root());
  if (ns != kWordNs && ns != kStrictWordNs) return ReadError::Damaged;

  OptionalPart mainRels = parts.xml(relsOf(mainPart));
  if (const auto* error = std::get_if<ReadError>(&mainRels)) return *error;
  const std::string folder = folderOf(mainPart);
  const Targets targets = targetsOf(std::get<std::optional<PackageXml>>(mainRels), folder);

  // Owns the trees that the walker's note pointers lead into, so it has to stay alive until
  // notesAtEnd is done.
  std::map<std::string, std::optional<PackageXml>> side;
  for (const std::string_view type : {"styles", "footnotes", "endnotes"}) {
    OptionalPart part = parts.xml(targetOr(targets, type, folder + "/" + std::string(type) + ".xml"));
    if (const auto* error = std::get_if<ReadError>(&part)) return *error;
    side.emplace(type, std::move(std::get<std::optional<PackageXml>>(part)));
  }
  OptionalPart core = parts.xml(targetOr(packageTargets, "core-properties", "docProps/core.xml"));
  if (const auto* error = std::get_if<ReadError>(&core)) return *error;

  const auto rootOf = [&](const char* type) { return side[type] ? side[type]->root() : nullptr; };
  const DocxStyles styles = DocxStyles::read(rootOf("styles"), ns);
  ResultBuilder out;
  BodyWalker walker(ns, styles, out);
  walker.notesFrom(rootOf("footnotes"), "footnote");
  walker.notesFrom(rootOf("endnotes"), "endnote");
  if (const xmlNode* body = child(document->root(), ns, "body")) walker.blocks(body);
  walker.notesAtEnd();
  // Asked once the last part is parsed, so that repairs in any of them can count.
  if (parts.mended()) out.notice(Notice::MarkupMended);
  return out.finish(bookInfoOf(std::get<std::optional<PackageXml>>(core)));
}

}  // namespace readers
