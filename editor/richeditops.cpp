/*
 * Free functions that read the caret and selection of a RichEdit and replace its content or
 * background. The positions derive from selectionRange, whose end serves as the caret, and a
 * column is that end minus the first position of its line.
 */
#include "richeditops.h"

#include <QApplication>
#include <QClipboard>

void focusEditor(RichEdit& edit) {
  edit.setFocus(Qt::OtherFocusReason);
  if (!edit.viewHeld()) edit.ensureCursorVisible();
}

SelRange selectionRange(RichEdit& edit) {
  const auto [start, end] = edit.selectedRange();
  return {start, end};
}

int selectionLength(RichEdit& edit) {
  const SelRange range = selectionRange(edit);
  return range.end - range.start;
}

CaretPos caretLinePos(RichEdit& edit) {
  const int end = selectionRange(edit).end;
  const auto [line, first] = edit.lineOf(end);
  return {line, end - first};
}

// Answers only when the caret's line is already laid out. Otherwise it asks for layout towards the
// caret and returns nothing, so the caller has to ask again later.
std::optional<CaretPos> laidOutLinePos(RichEdit& edit) {
  const int end = selectionRange(edit).end;
  const auto line = edit.laidOutLineOf(end);
  if (!line) {
    edit.layOutTowards(end);
    return std::nullopt;
  }
  return CaretPos{line->first, end - line->second};
}

namespace {

doc::Document plainDocument(const QString& text, const doc::CharFormat& format) {
  doc::Document model;
  QString normal = text;
  // CRLF goes first, or its CR would become a line break of its own: "a\r\nb" gives two
  // paragraphs, not three.
  normal.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
  for (const QString& line : normal.split(u'\n')) {
    doc::Paragraph paragraph;
    paragraph.endFormat = format;
    // An empty line still yields a paragraph, without runs, so empty text gives one paragraph.
    if (!line.isEmpty()) paragraph.runs.push_back({line.toStdU16String(), format});
    model.paragraphs.push_back(std::move(paragraph));
  }
  return model;
}

// The set-value rule: blank text (spaces, tabs and line ends only) becomes empty, and trailing
// spaces go.
QString valueRuleText(const QString& value) {
  const bool blank = std::all_of(value.begin(), value.end(),
                                 [](QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; });
  QString text = blank ? QString() : value;
  while (text.endsWith(u' ')) text.chop(1);
  return text;
}

}  // namespace

void setValue(RichEdit& edit, const QString& value) {
  if (edit.toPlainText() == value) return;
  edit.replaceContent(plainDocument(valueRuleText(value), edit.defaultFormat()));
}

void setBackground(RichEdit& edit, const std::optional<doc::Color>& color) {
  if (color) edit.setBackColor(*color);
}
