#include "fb2writer.h"

#include "oncores.h"
#include "xmlmarkup.h"

namespace book {
namespace {

// FictionBook has no underline and no sizes: underline is its emphasis, sizes stay plain.
constexpr InlineTags kFb2Tags{"strong", "emphasis", {}, {}, {}, {}};

void appendElement(std::string& out, std::string_view name, std::string_view text) {
  out.append("<").append(name).append(">");
  appendEscaped(out, text);
  out.append("</").append(name).append(">");
}

void appendAuthor(std::string& out, const AuthorName& name) {
  out += "<author>";
  if (name.nickname.empty()) {
    appendElement(out, "first-name", name.firstName);
    appendElement(out, "last-name", name.lastName);
  } else {
    appendElement(out, "nickname", name.nickname);
  }
  out += "</author>\n";
}

void appendDate(std::string& out, const BookDate& date) {
  const std::string iso = isoDate(date);
  out.append("<date value=\"").append(iso).append("\">").append(iso).append("</date>\n");
}

void appendDescription(std::string& out, const BookMetadata& metadata) {
  out += "<description>\n<title-info>\n";
  appendElement(out, "genre", metadata.genre);
  out += '\n';
  appendAuthor(out, metadata.authorName);
  appendElement(out, "book-title", metadata.title);
  out += '\n';
  appendElement(out, "lang", metadata.language);
  out += "\n</title-info>\n<document-info>\n";
  appendAuthor(out, metadata.authorName);
  out += "<program-used>Lectorel</program-used>\n";
  appendDate(out, metadata.date);
  appendElement(out, "id", metadata.identifier);
  out += "\n<version>1.0</version>\n</document-info>\n</description>\n";
}

// FictionBook has no line break inside a paragraph: each line is a paragraph of its own,
// indented by the reader app like any other (so without the spaces it starts with), and an
// empty one an empty line.
void appendParagraph(std::string& out, const BookParagraph& paragraph) {
  for (const Line& typed : paragraph.lines) {
    // Only a line that starts with spaces (or with nothing) is copied, to leave them out.
    const bool indented = !typed.empty() && (typed.front().text.empty() || typed.front().text.front() == ' ');
    Line undented;
    if (indented) {
      undented = typed;
      dropIndent(undented);
    }
    const Line& line = indented ? undented : typed;
    bool empty = true;
    for (const Piece& piece : line) empty = empty && piece.text.empty();
    if (empty) {
      out += "<empty-line/>\n";
      continue;
    }
    out += "<p>";
    appendLine(out, line, kFb2Tags);
    out += "</p>\n";
  }
}

void appendSection(std::string& out, const Chapter& chapter) {
  out += "<section>\n";
  if (chapter.heading) {
    out += "<title>\n";
    appendParagraph(out, *chapter.heading);
    out += "</title>\n";
  }
  for (const BookParagraph& paragraph : chapter.paragraphs) appendParagraph(out, paragraph);
  // A section's title must be followed by some text: a heading right before another, or at
  // the end, gets one empty line.
  if (chapter.paragraphs.empty()) out += "<empty-line/>\n";
  out += "</section>\n";
}

}  // namespace

std::string writeFb2(const std::vector<Chapter>& chapters, const BookMetadata& metadata) {
  std::size_t estimate = 4096;
  for (const Chapter& chapter : chapters) estimate += markupEstimate(chapter);
  // A novel's sections are written each on its own on all the cores, then joined in order; a
  // short book's straight into the book.
  const std::size_t threads = chapters.size() > 1 ? cores::threadsFor(estimate) : 1;
  std::vector<std::string> sections(threads > 1 ? chapters.size() : 0);
  cores::forEach(sections.size(), threads, [&](std::size_t i) {
    sections[i].reserve(markupEstimate(chapters[i]));
    appendSection(sections[i], chapters[i]);
  });
  std::string out;
  out.reserve(estimate);
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<FictionBook xmlns=\"http://www.gribuser.ru/xml/fictionbook/2.0\">\n";
  appendDescription(out, metadata);
  out += "<body>\n";
  for (std::size_t i = 0; i < chapters.size(); ++i) {
    if (sections.empty()) {
      appendSection(out, chapters[i]);
      continue;
    }
    out += sections[i];
    sections[i] = std::string();
  }
  out += "</body>\n</FictionBook>\n";
  return out;
}

}  // namespace book
