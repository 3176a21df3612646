#include "streamops.h"

#include "cp1251.h"
#include "plaintextreader.h"
#include "rtfreader.h"
#include "rtfwriter.h"

#include <fstream>
#include <iterator>
#include <optional>

namespace {

std::optional<std::string> readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

bool writeFile(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return !out.fail();
}

} // namespace

bool STREAMIN(RichEdit& edit, const std::filesystem::path& file, int format) {
  const std::optional<std::string> bytes = readFile(file);
  if (!bytes) {
    edit.replaceContent({});
    return false;
  }
  // Always rich text afterwards: a control left in plain-text mode would format the whole
  // text whenever the user formats one word.
  edit.replaceContent(format == 2 ? rtf::readRtf(*bytes) : rtf::readPlainText(*bytes, edit.defaultFormat()),
                      RichEdit::TextMode::Rich);
  return true;
}

bool STREAMOUT(RichEdit& edit, const std::filesystem::path& file, int format) {
  const rtf::Document content = edit.content();
  return writeFile(file, format == 2 ? rtf::writeRtf(content) : plainTextBytes(content));
}

std::string plainTextBytes(const rtf::Document& document) {
  std::string out;
  bool first = true;
  for (const rtf::Paragraph& paragraph : document.paragraphs) {
    if (!first) out += "\r\n";
    first = false;
    for (const rtf::Run& run : paragraph.runs) {
      for (const char16_t ch : run.text) {
        if (ch == u'\u2028') {
          out += "\r\n";
          continue;
        }
        const std::optional<unsigned char> byte = cp1251::fromUnicode(ch);
        out += byte ? static_cast<char>(*byte) : '?';
      }
    }
  }
  return out;
}
