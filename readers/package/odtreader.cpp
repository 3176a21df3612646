/*
 * Turns the bytes of an OpenDocument text into the program's read result. readOdt opens the
 * package, parses its XML parts and loads the styles, then a TextWalker goes down the tree under
 * office:text and hands text, tabs, breaks and notices to a ResultBuilder. The walker carries the
 * resolved look down as an argument, while the heading flag and the white space state are members
 * that hold for the open paragraph. Note bodies are queued when met and walked only after the main
 * text, so notesAtEnd must follow blocks.
 */
#include "odtreader.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "odtstyles.h"
#include "packageparts.h"
#include "resultbuilder.h"
#include "packagexml.h"

namespace readers {
namespace {

constexpr std::string_view kDcNs = "http://purl.org/dc/elements/1.1/";
constexpr int kMaxSpaces = 1000;  // a text:s asking for more is held to this

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// A missing or unreadable count, or one below 1, gives one space; "5" gives 5 and "5000" gives
// 1000.
int spaceCount(const xmlNode* s) {
  const std::string text = attribute(s, kTextNs, "c").value_or("1");
  int count = 1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
  if (error != std::errc() || count < 1) return 1;
  return std::min(count, kMaxSpaces);
}

/// Walks office:text into the builder, the notes after it.
class TextWalker {
public:
  TextWalker(const OdtStyles& styles, ResultBuilder& out)
      : styles_(styles), out_(out), body_(styles.bodyPoints()) {}

  // Recursing into lists and sections flattens them: their paragraphs come out in document order
  // with no list marks. Elements not named here are passed over with what is below them, which
  // keeps a block of tracked changes, and so deleted text, out of the result.
  void blocks(const xmlNode* parent) {
    for (const xmlNode* n = parent->children; n; n = n->next) {
      if (isElement(n, kTextNs, "p")) paragraph(n, false);
      if (isElement(n, kTextNs, "h")) paragraph(n, headingLevelIsKept(n));
      if (isElement(n, kTextNs, "list") || isElement(n, kTextNs, "list-item") ||
          isElement(n, kTextNs, "list-header") || isElement(n, kTextNs, "section"))
        blocks(n);
      if (isElement(n, kTableNs, "table")) table(n);
    }
  }

  // A note met inside a note is pushed onto notes_ while this loop runs, so the size is read
  // afresh at each turn and the vector is walked by index; an iterator would not survive the
  // growth.
  void notesAtEnd() {
    for (std::size_t i = 0; i < notes_.size(); ++i) {
      noteMark_ = "[" + std::to_string(i + 1) + "] ";
      blocks(notes_[i]);
      // paragraph() clears the mark once it is written; this clears it for a note body that held
      // no paragraph, so that it can't pass to later text.
      noteMark_.clear();
    }
  }

private:
  // A heading with no level counts as level 1. One of level 4 or deeper can still become a heading
  // in paragraph(), through its style.
  static bool headingLevelIsKept(const xmlNode* h) {
    const std::string level = attribute(h, kTextNs, "outline-level").value_or("1");
    return level == "1" || level == "2" || level == "3";
  }

  // A heading is Large whatever its points say; other text is sized by comparing its points with
  // those of the body text.
  RunLook lookOf(const OdtLook& look, bool heading) const {
    return RunLook{look.bold, look.underline, heading ? TextSize::Large : textSizeFor(look.points, body_)};
  }

  void paragraph(const xmlNode* p, bool heading) {
    const std::string style = attribute(p, kTextNs, "style-name").value_or("");
    const OdtLook look = styles_.paragraphLook(style);
    // Set before any text is added, since text(), character() and note() read it for the look of
    // each run.
    heading_ = heading || styles_.isHeading(style);
    atSpace_ = true;  // white space at a paragraph's start is dropped
    // The mark goes in before the dropping starts: its "[" would otherwise end the dropping, and
    // the note's own leading space would follow the one in "[1] ".
    if (!noteMark_.empty()) {
      out_.addText(noteMark_, lookOf(look, heading_));
      out_.dropLeadingSpaces();
      noteMark_.clear();
    }
    inlines(p, look);
    out_.endParagraph(lookOf(look, heading_));
  }

  // Each span resolves its style over the look it is handed, so nested spans build on one another
  // and the outer look is back in force once the call returns.
  void inlines(const xmlNode* parent, const OdtLook& look) {
    for (const xmlNode* n = parent->children; n; n = n->next) {
      if (n->type == XML_TEXT_NODE) text(reinterpret_cast<const char*>(n->content), look);
      if (n->type != XML_ELEMENT_NODE) continue;
      // The whole drawing is skipped, any text inside it included.
      if (namespaceOf(n) == kDrawNs) {
        out_.notice(Notice::PicturesLeftOut);
        continue;
      }
      if (namespaceOf(n) != kTextNs) continue;  // annotations and the like are not the text
      const std::string_view name = nameOf(n);
      if (name == "span") {
        inlines(n, styles_.textLook(attribute(n, kTextNs, "style-name").value_or(""), look));
      } else if (name == "s") {
        for (int i = 0; i < spaceCount(n); ++i) character(u' ', look);
      } else if (name == "tab") {
        character(u'\t', look);
      } else if (name == "line-break") {
        character(u'\u2028', look);
      } else if (name == "note") {
        note(n, look);
      } else if (name != "tracked-changes" && name != "change" && name != "ruby-text") {
        inlines(n, look);  // links, fields and the like show their text
      }
    }
  }

  // The document's own white space: any run of it counts as one space (text:s gives more).
  void text(std::string_view content, const OdtLook& look) {
    // atSpace_ outlives the call, so white space split between a paragraph and its spans still
    // collapses: "a " followed by a span holding " b" gives "a b".
    std::string collapsed;
    for (const char c : content) {
      if (isSpace(c)) {
        if (!atSpace_) collapsed += ' ';
        atSpace_ = true;
      } else {
        collapsed += c;
        atSpace_ = false;
      }
    }
    out_.addText(collapsed, lookOf(look, heading_));
  }

  void character(char16_t c, const OdtLook& look) {
    out_.addCharacter(c, lookOf(look, heading_));
    // White space after a tab, a line break or a text:s is thus kept as one space.
    atSpace_ = false;
  }

  void note(const xmlNode* n, const OdtLook& look) {
    const xmlNode* body = child(n, kTextNs, "note-body");
    if (!body) return;
    // The number in the text is the queue's size after the push, which matches the i + 1 that
    // notesAtEnd writes: the first note is [1] in both places.
    notes_.push_back(body);
    out_.addText("[" + std::to_string(notes_.size()) + "]", lookOf(look, heading_));
    atSpace_ = false;
    out_.notice(Notice::NotesAtEnd);
  }

  void table(const xmlNode* t) {
    out_.notice(Notice::TablesAsText);
    rows(t);
  }

  // Cells are read row by row, left to right, and each goes back through blocks, so nested tables
  // and lists work too. Row groups only wrap rows and are entered in turn; cells covered by a
  // merged one have another element name and are skipped.
  void rows(const xmlNode* parent) {
    for (const xmlNode* n = parent->children; n; n = n->next) {
      if (isElement(n, kTableNs, "table-row")) {
        for (const xmlNode* cell = n->children; cell; cell = cell->next)
          if (isElement(cell, kTableNs, "table-cell")) blocks(cell);
      } else if (isElement(n, kTableNs, "table-rows") || isElement(n, kTableNs, "table-header-rows") ||
                 isElement(n, kTableNs, "table-row-group")) {
        rows(n);
      }
    }
  }

  const OdtStyles& styles_;
  ResultBuilder& out_;
  double body_;
  bool heading_ = false;
  bool atSpace_ = true;
  std::string noteMark_;
  // Borrowed pointers into the tree of content.xml, which must stay alive until notesAtEnd is
  // done.
  std::vector<const xmlNode*> notes_;
};

BookInfo bookInfoOf(const std::optional<PackageXml>& meta) {
  BookInfo book;
  if (!meta) return book;
  const xmlNode* info = child(meta->root(), kOfficeNs, "meta");
  if (!info) return book;
  if (const xmlNode* title = child(info, kDcNs, "title")) book.title = lineBelow(title);
  if (const xmlNode* creator = child(info, kMetaNs, "initial-creator")) book.author = lineBelow(creator);
  // The last editor stands in as author only when the initial creator is absent or blank.
  if (const xmlNode* creator = child(info, kDcNs, "creator"); creator && book.author.empty())
    book.author = lineBelow(creator);
  return book;
}

}  // namespace

// Only content.xml is required: without it, or without office:text in it, the file is Damaged.
// styles.xml and meta.xml may be absent, but one that is present and can't be read fails the whole
// document.
ReadOutcome readOdt(std::string_view bytes) {
  OpenedPackage opened = PackageParts::open(bytes);
  if (const auto* error = std::get_if<ReadError>(&opened)) return *error;
  PackageParts& parts = std::get<PackageParts>(opened);

  OptionalPart content = parts.xml("content.xml");
  if (const auto* error = std::get_if<ReadError>(&content)) return *error;
  const std::optional<PackageXml>& document = std::get<std::optional<PackageXml>>(content);
  if (!document || !isElement(document->root(), kOfficeNs, "document-content")) return ReadError::Damaged;
  const xmlNode* body = child(document->root(), kOfficeNs, "body");
  const xmlNode* text = body ? child(body, kOfficeNs, "text") : nullptr;
  if (!text) return ReadError::Damaged;

  OptionalPart stylesPart = parts.xml("styles.xml");
  if (const auto* error = std::get_if<ReadError>(&stylesPart)) return *error;
  OptionalPart meta = parts.xml("meta.xml");
  if (const auto* error = std::get_if<ReadError>(&meta)) return *error;

  OdtStyles styles;
  // The common styles go in first, because OdtStyles keeps the first style it gets for a family
  // and name.
  if (const auto& common = std::get<std::optional<PackageXml>>(stylesPart))
    styles.add(child(common->root(), kOfficeNs, "styles"));
  styles.add(child(document->root(), kOfficeNs, "automatic-styles"));

  ResultBuilder out;
  TextWalker walker(styles, out);
  walker.blocks(text);
  walker.notesAtEnd();
  // Asked after the last part is parsed, since the flag gathers over all of them.
  if (parts.mended()) out.notice(Notice::MarkupMended);
  return out.finish(bookInfoOf(std::get<std::optional<PackageXml>>(meta)));
}

}  // namespace readers
