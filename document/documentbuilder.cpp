#include "documentbuilder.h"

#include <iterator>
#include <utility>

namespace doc {

void DocumentBuilder::append(std::u16string_view text, const CharFormat& format) {
  if (text.empty()) return;
  if (!runs_.empty() && runs_.back().format == format) {
    runs_.back().text.append(text);
    return;
  }
  Run& run = runs_.emplace_back();
  if (spare_.empty()) {
    run.text = std::u16string(text);  // of the size it needs: a kept document holds it
  } else {
    run.text = std::move(spare_.back());
    spare_.pop_back();
    run.text.assign(text);
  }
  run.format = format;
}

void DocumentBuilder::endParagraph(const CharFormat& format) {
  if (sink_ != nullptr) {
    sent_.runs.swap(runs_);
    sent_.endFormat = format;
    sink_->paragraph(sent_);
    runs_.swap(sent_.runs);
    // The texts of a paragraph handed on keep their room for the runs of the next ones.
    for (Run& run : runs_) spare_.push_back(std::move(run.text));
    runs_.clear();
    anySent_ = true;
    return;
  }
  // The open runs gather in one vector that keeps its room from paragraph to paragraph; each
  // paragraph takes its runs in one allocation of the size it needs.
  Paragraph& p = doc_.paragraphs.emplace_back();
  p.runs.assign(std::make_move_iterator(runs_.begin()), std::make_move_iterator(runs_.end()));
  p.endFormat = format;
  runs_.clear();
}

void DocumentBuilder::dropLast(char16_t ch) {
  if (runs_.empty() || runs_.back().text.back() != ch) return;
  runs_.back().text.pop_back();
  if (runs_.back().text.empty()) runs_.pop_back();
}

Document DocumentBuilder::finish(const CharFormat& format, bool keepEmptyTail) {
  if (!runs_.empty() || keepEmptyTail || (doc_.paragraphs.empty() && !anySent_)) endParagraph(format);
  Document result = std::move(doc_);
  doc_ = Document{};
  return result;
}

}  // namespace doc
