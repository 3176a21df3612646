/*
 * Builds the page's HTML from a parsed document or straight from RTF, with small helpers for its
 * colours and path. Each route feeds paragraphs to a PageStream and must end with finish, which
 * closes the block and the page. writePage lets the stream collect the page and returns it; the
 * RTF routes pass a drain, so pieces leave as they are ready and finish returns an empty string.
 */
#include "pagewriter.h"

#include "pagestream.h"
#include "rtfreader.h"

namespace phonepage {
namespace {

// A negative component counts as 0; converted to unsigned it would become a huge number.
unsigned long long componentValue(int component) {
  return component < 0 ? 0 : static_cast<unsigned long long>(component);
}

std::string hexColour(Rgb colour) {
  return "\"#" + twoHexDigits(componentValue(colour.red)) + twoHexDigits(componentValue(colour.green)) +
         twoHexDigits(componentValue(colour.blue)) + "\"";
}

}  // namespace

std::string twoHexDigits(unsigned long long value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string digits;
  for (; value != 0; value /= 16) digits.insert(digits.begin(), kDigits[value % 16]);
  while (digits.size() < 2) digits.insert(digits.begin(), '0');
  // Larger values keep their leading digits: 256 is 100 in hex and gives 10. Exactly two digits
  // keep bodyTagLine's length constant, which PageStream needs to overwrite the line in place.
  digits.resize(2);
  return digits;
}

std::string bodyTagLine(Rgb text, Rgb background) {
  std::string line = "<body text=";
  line += hexColour(text);
  line += " bgcolor=";
  line += hexColour(background);
  line += " >\r\n";
  return line;
}

std::string pagePath(std::string_view name) {
  const std::size_t slash = name.rfind('/');
  const std::size_t dot = name.rfind('.');
  // A dot before the last slash belongs to a directory: a.b/notes becomes a.b/notes.htm, while
  // a.b/notes.rtf loses its extension first.
  const bool dotInFileName =
      dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
  std::string path(dotInFileName ? name.substr(0, dot) : name);
  path += ".htm";
  return path;
}

std::string lowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

bool isPagePath(std::string_view path) {
  return path.size() >= 3 && lowerAscii(path.substr(path.size() - 3)) == "htm";
}

std::string writePage(const doc::Document& doc, const Settings& settings, PageKind kind) {
  std::size_t units = 0;
  std::size_t runs = 0;
  for (const doc::Paragraph& p : doc.paragraphs) {
    runs += p.runs.size();
    for (const doc::Run& r : p.runs) units += r.text.size();
  }
  // Cyrillic takes two bytes a character; tags and line ends a few more.
  PageStream page(settings, kind, units * 2 + runs * 8 + doc.paragraphs.size() * 2);
  if (doc.paragraphs.empty()) {
    page.paragraph(doc::Paragraph{});
  } else {
    for (const doc::Paragraph& p : doc.paragraphs) page.paragraph(p);
  }
  return page.finish();
}

std::string pageOfRtf(std::string_view rtf, const Settings& settings, PageKind kind,
                      rtf::RtfRepairs* repairs) {
  // The page is about the size of the text's escapes and words; the room is only reserved.
  std::string written;
  written.reserve(512 + rtf.size());
  PageStream page(settings, kind, 0, [&written](std::string_view piece) { written += piece; });
  rtf::readRtf(rtf, page, repairs);
  // The last bytes, held back because a typed escape may span two pieces, reach the drain only
  // here.
  page.finish();
  return written;
}

files::FileStatus writePageOfRtf(const std::string& path, std::string_view rtf, const Settings& settings,
                                 PageKind kind, rtf::RtfRepairs* repairs) {
  files::StagedWrite file(path, {});
  stagePageOfRtf(file, rtf, settings, kind, repairs);
  return file.commit();
}

// Appends the page to the staged file without committing it; that stays with the caller.
void stagePageOfRtf(files::StagedWrite& file, std::string_view rtf, const Settings& settings, PageKind kind,
                    rtf::RtfRepairs* repairs) {
  PageStream page(settings, kind, 0, [&file](std::string_view piece) { file.append(piece); });
  rtf::readRtf(rtf, page, repairs);
  page.finish();
}

}  // namespace phonepage
