#include "textstructure.h"

#include <optional>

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

std::vector<std::u16string> lineTexts(const doc::Document& document) {
  std::vector<std::u16string> texts;
  texts.reserve(document.paragraphs.size());
  for (const doc::Paragraph& paragraph : document.paragraphs) {
    std::u16string& text = texts.emplace_back();
    for (const doc::Run& run : paragraph.runs) text += run.text;
  }
  return texts;
}

}  // namespace

Structured prepareForReading(const doc::Document& text, const Settings& settings) {
  const auto format = plainFormat(text);
  if (!format) {
    Report report;
    report.layout = Layout::Formatted;
    report.sourceLines = report.paragraphs = text.paragraphs.size();
    return Structured{text, report};
  }
  const std::vector<std::u16string> texts = lineTexts(text);
  const std::vector<SourceLine> lines = sourceLines(texts);
  const LayoutFacts facts = recogniseLayout(lines);
  Structured result = buildParagraphs(lines, facts, *format, settings);
  if (!result.report.changed()) {
    result.document = text;
    result.report.paragraphs = text.paragraphs.size();
  }
  return result;
}

bool looksHardWrapped(const doc::Document& text) {
  const std::vector<std::u16string> texts = lineTexts(text);
  return recogniseLayout(sourceLines(texts)).hardWrapped;
}

}  // namespace structure
