#pragma once

#include "styledtext.h"

#include <string>
#include <utility>
#include <vector>

namespace rtf {

/// Writes the model as Windows-1251 RTF, the shape the editor has always written (the page is
/// written from the model itself, see phonepage::writePage, and shares only forEachTableFormat).
class RtfWriter {
public:
  /// The whole RTF file. Every paragraph ends with "\par" and CR LF; a
  /// document without paragraphs is written as one empty paragraph.
  std::string write(const doc::Document& doc);

private:
  void collectTables(const doc::Document& doc);
  void writeHeader();
  void writeParagraph(const doc::Paragraph& paragraph);
  void applyWantedFormat();
  void writeText(std::u16string_view text);
  void writeFaceName(std::string_view face);
  void writeWord(std::string_view word);  // \tab, \line, \par
  void writeCharacter(char32_t ch);
  int fontIndex(const doc::CharFormat& format) const;
  int colorIndex(const doc::CharFormat& format) const;

  // What the text written so far has selected; -1 before anything is.
  struct Selected {
    int color = -1;
    int font = -1;
    int halfPoints = -1;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
  };

  std::string out_;
  std::vector<std::pair<std::string, int>> fonts_;  // face (UTF-8), charset
  std::vector<doc::Color> colors_;
  Selected selected_;
  const doc::CharFormat* wanted_ = nullptr;  // the format of the next character, until it is written
  bool wordsPending_ = false;                // control words written that a character must be parted from
};

/// Writes the model as RTF; see RtfWriter::write.
std::string writeRtf(const doc::Document& doc);

/// Whether a run's text writes anything: it holds a character from U+0020 up or a tab
/// (control characters are dropped). Runs that write nothing take no part in the tables.
bool writesText(std::u16string_view text);

/// The formats whose fonts and colours the tables hold, in order of first use: for each
/// paragraph the format of every run that writes text, or the paragraph's end format when
/// none does; for a document without paragraphs the format of one empty paragraph.
/// `use` returns false to stop early.
template <class Use>
void forEachTableFormat(const doc::Document& doc, Use&& use) {
  if (doc.paragraphs.empty()) {
    use(doc::CharFormat{});
    return;
  }
  for (const doc::Paragraph& p : doc.paragraphs) {
    bool any = false;
    for (const doc::Run& r : p.runs) {
      if (!writesText(r.text)) continue;
      if (!use(r.format)) return;
      any = true;
    }
    if (!any && !use(p.endFormat)) return;
  }
}

/// The text colour of the document: the first colour of the colour table the writer writes
/// (clamped), which is also the text colour of its page.
doc::Color textColor(const doc::Document& doc);

/// The text colour of a document whose first paragraph this is: the first paragraph alone
/// decides it.
doc::Color textColor(const doc::Paragraph& first);

}  // namespace rtf
