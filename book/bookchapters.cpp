/*
 * Cuts a document into chapters at its headings and turns each paragraph into lines of UTF-8
 * pieces, one piece per stretch of the same look. splitChapters first walks the paragraphs in
 * order to find where chapters start, then converts the chapters independently, possibly on
 * several threads, through bookParagraph and appendRun. Each chapter has its own text buffer and
 * result slot, so the threads share only data they read. The size estimate and the one-line text
 * are taken from the converted result.
 */
#include "bookchapters.h"

#include <algorithm>

#include "oncores.h"
#include "utf8.h"

namespace book {
namespace {

constexpr char16_t kLineBreak = u'\u2028';
constexpr std::string_view kTabAsSpaces = "        ";

// Neighbouring runs of equal look grow one piece instead of adding another, and empty text adds
// none.
void appendToLine(Line& line, std::string_view text, Look look) {
  if (text.empty()) return;
  if (line.empty() || !(line.back().look == look)) line.push_back(Piece{{}, look});
  line.back().text.append(text);
}

// Appends the text of a run to the paragraph's last line, starting a line at each break, by way
// of `buffer`, which is used again from run to run and only grows.
// Characters XML cannot carry (controls, lone surrogates) are left out.
void appendRun(BookParagraph& paragraph, const doc::Run& run, Look look, std::string& buffer) {
  const std::u16string& text = run.text;
  // Eight bytes at most per UTF-16 unit, for a tab; three for any other.
  if (buffer.size() < text.size() * kTabAsSpaces.size()) buffer.resize(text.size() * kTabAsSpaces.size());
  // Taken after the resize, which may move the storage.
  char* const begin = buffer.data();
  char* out = begin;
  const auto written = [&] { return std::string_view(begin, static_cast<std::size_t>(out - begin)); };
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t ch = text[i];
    if (ch >= 0x20 && ch < 0x80) {
      *out++ = static_cast<char>(ch);
      continue;
    }
    // The text so far closes the current line and the buffer starts over. Two breaks in a row
    // leave an empty line between them.
    if (ch == kLineBreak) {
      appendToLine(paragraph.lines.back(), written(), look);
      paragraph.lines.emplace_back();
      out = begin;
      continue;
    }
    if (ch == u'\t') {
      out = std::copy(kTabAsSpaces.begin(), kTabAsSpaces.end(), out);
      continue;
    }
    // Joins a surrogate pair and steps over its second half: D83D DE00 gives 0x10000 + (0x3D <<
    // 10) + 0x200 = 0x1F600. A lone half stays as it is and is dropped below.
    if (ch >= 0xD800 && ch < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
      ch = 0x10000 + ((ch - 0xD800) << 10) + (text[++i] - 0xDC00);
    }
    if (ch == u'\n' || ch == u'\r' || !isXmlCharacter(ch)) continue;
    out = codec::putUtf8(out, ch);
  }
  appendToLine(paragraph.lines.back(), written(), look);
}

BookParagraph bookParagraph(const doc::Paragraph& paragraph, const Settings& settings, std::string& buffer) {
  BookParagraph out;
  // There is a line from the start, so front() and back() hold even for a paragraph without runs.
  out.lines.emplace_back();
  for (const doc::Run& run : paragraph.runs) {
    if (run.text.empty()) continue;
    const Look look{run.format.bold, run.format.underline,
                    phonepage::pageSizeOf(run.format.halfPoints, settings)};
    appendRun(out, run, look, buffer);
  }
  // Only the first line loses its indent; spaces after a break inside the paragraph stay. Tabs are
  // spaces by now, so they go too.
  dropIndent(out.lines.front());
  return out;
}

// Where a chapter begins in the document, and whether with a heading.
struct ChapterStart {
  std::size_t paragraph;
  bool headed;
};

bool isSpace(char ch) { return ch == ' '; }

}  // namespace

void dropIndent(Line& line) {
  std::size_t blank = 0;
  while (blank < line.size() && line[blank].text.find_first_not_of(' ') == std::string::npos) ++blank;
  line.erase(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(blank));
  // The piece now in front holds something besides spaces, so the search finds a position.
  if (!line.empty()) line.front().text.erase(0, line.front().text.find_first_not_of(' '));
}

bool isXmlCharacter(char32_t ch) {
  if (ch < 0x20) return ch == u'\t' || ch == u'\n' || ch == u'\r';
  if (ch >= 0xD800 && ch < 0xE000) return false;
  return ch != 0xFFFE && ch != 0xFFFF && ch <= 0x10FFFF;
}

// A heading has all its non-empty runs Large, blank ones included, and at least one visible
// character. The loop goes on after finding text, as a later run may still rule it out.
bool isHeading(const doc::Paragraph& paragraph, const Settings& settings) {
  bool showsText = false;
  for (const doc::Run& run : paragraph.runs) {
    if (run.text.empty()) continue;
    if (phonepage::pageSizeOf(run.format.halfPoints, settings) != TextSize::Large) return false;
    if (!showsText) {
      showsText = run.text.find_first_not_of(u" \t\u2028\u00A0") != std::u16string::npos;
    }
  }
  return showsText;
}

std::vector<Chapter> splitChapters(const doc::Document& document, const Settings& settings) {
  const std::vector<doc::Paragraph>& paragraphs = document.paragraphs;
  std::vector<ChapterStart> starts;
  std::size_t characters = 0;
  for (std::size_t i = 0; i < paragraphs.size(); ++i) {
    for (const doc::Run& run : paragraphs[i].runs) characters += run.text.size();
    if (isHeading(paragraphs[i], settings)) {
      starts.push_back({i, true});
    } else if (starts.empty()) {
      // Text before the first heading makes a chapter without one. With text, heading, text,
      // heading, the chapters start at 0, 1 and 3.
      starts.push_back({i, false});
    }
  }
  // Only a document without paragraphs gets here; it still yields one chapter with one empty line.
  if (starts.empty()) return {Chapter{std::nullopt, {BookParagraph{{Line{}}}}}};
  // Each chapter is made on its own, a novel's on all the cores.
  std::vector<Chapter> chapters(starts.size());
  // The work is weighed by the text's size in bytes, two per UTF-16 unit. The vector already has
  // its full size, so threads filling different elements never move it.
  cores::forEach(starts.size(), cores::threadsFor(characters * 2), [&](std::size_t k) {
    const std::size_t end = k + 1 < starts.size() ? starts[k + 1].paragraph : paragraphs.size();
    std::size_t i = starts[k].paragraph;
    std::string buffer;
    Chapter& chapter = chapters[k];
    if (starts[k].headed) chapter.heading = bookParagraph(paragraphs[i++], settings, buffer);
    chapter.paragraphs.reserve(end - i);
    for (; i < end; ++i) chapter.paragraphs.push_back(bookParagraph(paragraphs[i], settings, buffer));
  });
  return chapters;
}

// A rough size, not a limit: a chapter of one line with a single 10-byte piece gives 64 + 24 + 10
// + 24 = 122.
std::size_t markupEstimate(const Chapter& chapter) {
  constexpr std::size_t kTagsPerLine = 24;
  std::size_t bytes = 64;
  const auto add = [&bytes](const BookParagraph& paragraph) {
    for (const Line& line : paragraph.lines) {
      bytes += kTagsPerLine;
      for (const Piece& piece : line) bytes += piece.text.size() + kTagsPerLine;
    }
  };
  if (chapter.heading) add(*chapter.heading);
  for (const BookParagraph& paragraph : chapter.paragraphs) add(paragraph);
  return bytes;
}

std::string oneLineText(const BookParagraph& paragraph) {
  std::string text;
  // A space is only noted here and written before the next visible character, so runs of spaces
  // and line breaks shrink to one and none stands at either end.
  bool spaceDue = false;
  for (const Line& line : paragraph.lines) {
    spaceDue = true;
    for (const Piece& piece : line) {
      for (char ch : piece.text) {
        if (isSpace(ch)) {
          spaceDue = true;
          continue;
        }
        if (spaceDue && !text.empty()) text += ' ';
        spaceDue = false;
        text += ch;
      }
    }
  }
  return text;
}

}  // namespace book
