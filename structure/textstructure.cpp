#include "textstructure.h"

#include <deque>
#include <optional>
#include <string_view>

#include "paragraphbuilder.h"
#include "sourcelines.h"

namespace structure {
namespace {

// The one format of a plain text; nothing when the document has more than one.
std::optional<doc::CharFormat> plainFormat(const doc::Document& document) {
  std::optional<doc::CharFormat> format;
  for (const doc::Paragraph& paragraph : document.paragraphs) {
    for (const doc::Run& run : paragraph.runs) {
      if (run.text.empty()) continue;
      if (!format) format = run.format;
      if (run.format != *format) return std::nullopt;
    }
  }
  if (!format && !document.paragraphs.empty()) format = document.paragraphs.front().endFormat;
  return format.value_or(doc::CharFormat{});
}

// The text of each line: that of a paragraph of one run where it lies, that of one of several
// runs joined, so that a novel's text is not copied to be read.
class LineTexts {
public:
  explicit LineTexts(const doc::Document& document) {
    views_.reserve(document.paragraphs.size());
    for (const doc::Paragraph& paragraph : document.paragraphs) {
      if (paragraph.runs.size() == 1) {
        views_.push_back(paragraph.runs.front().text);
        continue;
      }
      std::u16string& text = joined_.emplace_back();
      for (const doc::Run& run : paragraph.runs) text += run.text;
      views_.push_back(text);
    }
  }
  const std::vector<std::u16string_view>& views() const { return views_; }

private:
  std::deque<std::u16string> joined_;  // where a joined text stays while it is seen
  std::vector<std::u16string_view> views_;
};

}  // namespace

Structured prepareForReading(const doc::Document& text, const Settings& settings) {
  const auto format = plainFormat(text);
  if (!format) {
    Report report;
    report.layout = Layout::Formatted;
    report.sourceLines = report.paragraphs = text.paragraphs.size();
    return Structured{text, report};
  }
  const LineTexts texts(text);
  const std::vector<SourceLine> lines = sourceLines(texts.views());
  const LayoutFacts facts = recogniseLayout(lines);
  Structured result = buildParagraphs(lines, facts, *format, settings);
  if (!result.report.changed()) {
    result.document = text;
    result.report.paragraphs = text.paragraphs.size();
  }
  return result;
}

bool looksHardWrapped(const doc::Document& text) {
  const LineTexts texts(text);
  return recogniseLayout(sourceLines(texts.views())).hardWrapped;
}

}  // namespace structure
