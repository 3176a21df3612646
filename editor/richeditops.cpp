#include "richeditops.h"

#include <QApplication>
#include <QClipboard>

void BACKRTF(RichEdit& edit) {
  edit.setFocus(Qt::OtherFocusReason);
  if (!edit.viewHeld()) edit.ensureCursorVisible();
}

SelRange GETSELRANGE(RichEdit& edit) {
  const auto [start, end] = edit.selectedRange();
  return {start, end};
}

void SETSELRANGE(RichEdit& edit, int start, int end) { edit.selectRange(start, end); }

int RANGESELRTF(RichEdit& edit) {
  const SelRange range = GETSELRANGE(edit);
  return range.end - range.start;
}

CaretPos LINEPOS(RichEdit& edit) {
  const int end = GETSELRANGE(edit).end;
  const auto [line, first] = edit.lineOf(end);
  return {line, end - first};
}

std::optional<CaretPos> laidOutLinePos(RichEdit& edit) {
  const int end = GETSELRANGE(edit).end;
  const auto line = edit.laidOutLineOf(end);
  if (!line) {
    edit.layOutTowards(end);
    return std::nullopt;
  }
  return CaretPos{line->first, end - line->second};
}

bool CANPASTE(RichEdit& edit) { return edit.canPaste(); }
void COPYRTF(RichEdit& edit) { edit.copy(); }
void CUTRTF(RichEdit& edit) { edit.cut(); }
void PASTERTF(RichEdit& edit) { edit.paste(); }
void UNDORTF(RichEdit& edit) { edit.stepHistory(true); }
void REDORTF(RichEdit& edit) { edit.stepHistory(false); }

void HIDESELECTION(RichEdit& edit, int hide) { edit.setSelectionHidden(hide != 0); }

bool MODIFYRTF(RichEdit& edit, int clear) {
  if (clear != 0) edit.document()->setModified(false);
  return edit.document()->isModified();
}

bool SETTEXTMODE(RichEdit& edit, int mode) {
  return edit.setTextMode(mode == 2 ? RichEdit::TextMode::Rich : RichEdit::TextMode::Plain);
}

void AUTOURLDETECT(RichEdit& edit, bool on) { edit.setUrlDetection(on); }

namespace {

rtf::Document plainDocument(const QString& text, const rtf::CharFormat& format) {
  rtf::Document model;
  QString normal = text;
  normal.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
  for (const QString& line : normal.split(u'\n')) {
    rtf::Paragraph paragraph;
    paragraph.endFormat = format;
    if (!line.isEmpty()) paragraph.runs.push_back({line.toStdU16String(), format});
    model.paragraphs.push_back(std::move(paragraph));
  }
  return model;
}

}  // namespace

QString setValueText(const QString& value) {
  const bool blank = std::all_of(value.begin(), value.end(),
                                 [](QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; });
  QString text = blank ? QString() : value;
  while (text.endsWith(u' ')) text.chop(1);
  return text;
}

void SETVALUERTF(RichEdit& edit, const QString& value) {
  if (edit.toPlainText() == value) return;
  // Setting the text is no stream: the control keeps its text mode.
  edit.replaceContent(plainDocument(setValueText(value), edit.defaultFormat()), edit.textMode());
}

void SETBACKCOLORRTF(RichEdit& edit, const std::optional<rtf::Color>& color) {
  if (color) edit.setBackColor(*color);
}
