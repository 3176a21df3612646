/*
 * Moves content between a RichEdit and files or byte strings. Format 2 selects RTF and any other
 * value plain text, both ways. Loading goes through streamInBytes; saving serialises the control's
 * content first and then writes it in one atomic step.
 */
#include "streamops.h"

#include "cp1251.h"
#include "plaintextreader.h"
#include "rtfreader.h"
#include "rtfwriter.h"

#include <optional>

phonepage::FileStatus loadFromFile(RichEdit& edit, const std::filesystem::path& file, int format) {
  const phonepage::FileContents read = phonepage::readWholeFile(file.string());
  if (!read.status) {
    // A failed read empties the editor; the earlier content is not kept.
    edit.replaceContent({});
    return read.status;
  }
  streamInBytes(edit, read.bytes, format);
  return read.status;
}

void streamInBytes(RichEdit& edit, std::string_view bytes, int format) {
  // Always rich text afterwards: a control left in plain-text mode would format the whole
  // text whenever the user formats one word.
  edit.replaceContent(format == 2 ? rtf::readRtf(bytes) : rtf::readPlainText(bytes, edit.defaultFormat()),
                      RichEdit::TextMode::Rich);
}

phonepage::FileStatus saveToFile(RichEdit& edit, const std::filesystem::path& file, int format) {
  const rtf::Document content = edit.content();
  return phonepage::writeFileAtomically(file.string(),
                                        format == 2 ? rtf::writeRtf(content) : plainTextBytes(content));
}

std::string plainTextBytes(const rtf::Document& document) {
  std::string out;
  bool first = true;
  for (const rtf::Paragraph& paragraph : document.paragraphs) {
    // Breaks stand between paragraphs only, so "a" and "b" give "a\r\nb" with none at the end.
    if (!first) out += "\r\n";
    first = false;
    for (const rtf::Run& run : paragraph.runs) {
      for (const char16_t ch : run.text) {
        if (ch == u'\u2028') {
          out += "\r\n";
          continue;
        }
        const std::optional<unsigned char> byte = cp1251::fromUnicode(ch);
        // The loop runs over UTF-16 units, so a character stored as a surrogate pair comes out as
        // two question marks.
        out += byte ? static_cast<char>(*byte) : '?';
      }
    }
  }
  return out;
}
