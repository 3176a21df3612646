#include "chapterxhtml.h"

#include <algorithm>
#include <utility>

#include "xmlmarkup.h"

namespace book {
namespace {

constexpr InlineTags kXhtmlTags{"strong", "u", "<span class=\"large\">", "</span>", "<small>", "</small>"};
// A heading is large as a whole already.
constexpr InlineTags kHeadingTags{"strong", "u", {}, {}, "<small>", "</small>"};

constexpr std::string_view kTail = "</body>\n</html>\n";

std::string escaped(std::string_view text) {
  std::string out;
  appendEscaped(out, text);
  return out;
}

// A line break shows as <br/>; a paragraph that is empty or ends with a break gets one more,
// since a browser draws no line for a break at a block's end.
void appendLines(std::string& out, const BookParagraph& paragraph, const InlineTags& tags) {
  for (std::size_t i = 0; i < paragraph.lines.size(); ++i) {
    if (i > 0) out += "<br/>";
    appendLine(out, paragraph.lines[i], tags);
  }
  const Line& last = paragraph.lines.back();
  bool lastEmpty = true;
  for (const Piece& piece : last) lastEmpty = lastEmpty && piece.text.empty();
  if (lastEmpty) out += "<br/>";
}

void appendBlock(std::string& out, std::string_view element, const BookParagraph& paragraph,
                 const InlineTags& tags) {
  out.append("<").append(element).append(">");
  appendLines(out, paragraph, tags);
  out.append("</").append(element).append(">\n");
}

// Gathers a chapter's blocks into files, starting a new file when the next block would take
// the open one to the limit.
class FileParter {
public:
  FileParter(std::string head, std::size_t limit, std::size_t estimate)
      : head_(std::move(head)), limit_(limit), estimate_(estimate) {
    open();
  }

  void add(std::string_view block) {
    if (hasBlock_ && file_.size() + block.size() + kTail.size() >= limit_) {
      close();
      open();
    }
    file_ += block;
    hasBlock_ = true;
  }

  std::vector<std::string> finish() {
    close();
    return std::move(files_);
  }

private:
  void open() {
    file_.clear();
    file_.reserve(std::min(head_.size() + estimate_, limit_));
    file_ += head_;
    hasBlock_ = false;
  }

  void close() {
    file_ += kTail;
    estimate_ -= std::min(estimate_, file_.size());
    files_.push_back(std::move(file_));
    file_ = std::string();
  }

  const std::string head_;
  const std::size_t limit_;
  std::size_t estimate_;  // what is left of the chapter's markup, as reserved
  std::string file_;
  bool hasBlock_ = false;
  std::vector<std::string> files_;
};

}  // namespace

std::string xhtmlHead(const BookMetadata& metadata, std::string_view title, bool nav) {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE html>\n";
  out += "<html xmlns=\"http://www.w3.org/1999/xhtml\"";
  if (nav) out += " xmlns:epub=\"http://www.idpf.org/2007/ops\"";
  const std::string language = escaped(metadata.language);
  out += " xml:lang=\"" + language + "\" lang=\"" + language + "\">\n";
  out += "<head>\n<meta charset=\"utf-8\"/>\n<title>" + escaped(title) + "</title>\n";
  out += "<link rel=\"stylesheet\" type=\"text/css\" href=\"style.css\"/>\n</head>\n<body>\n";
  return out;
}

std::string chapterLabel(const Chapter& chapter, const BookMetadata& metadata) {
  if (chapter.heading) {
    std::string label = oneLineText(*chapter.heading);
    if (!label.empty()) return label;
  }
  return metadata.title.empty() ? std::string("—") : metadata.title;
}

std::vector<std::string> chapterXhtmlFiles(const Chapter& chapter, const BookMetadata& metadata,
                                           std::size_t limit) {
  FileParter files(xhtmlHead(metadata, chapterLabel(chapter, metadata), false), limit,
                   markupEstimate(chapter));
  std::string block;
  if (chapter.heading) {
    appendBlock(block, "h2", *chapter.heading, kHeadingTags);
    files.add(block);
  }
  for (const BookParagraph& paragraph : chapter.paragraphs) {
    block.clear();
    appendBlock(block, "p", paragraph, kXhtmlTags);
    files.add(block);
  }
  return files.finish();
}

}  // namespace book
