/*
 * Turns arbitrary bytes into styled documents and tells whether a saved page keeps what a page can
 * hold. checkDocumentPage writes the page, compares its decoded text with text worked out straight
 * from the document, imports it, compares both documents character by character through shown, and
 * expects a second saving to give the same bytes. The expected texts are computed apart from the
 * writers, so a change in what a page or book keeps must be matched here.
 */
#include "documentproperty.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "pageimport.h"
#include "pagewriter.h"
#include "rtfreader.h"
#include "rtfwriter.h"
#include "utf8.h"
#include "settings.h"
#include "textreplace.h"

namespace fuzzcheck {
namespace {

// Each character is a single UTF-16 unit, so a substr of length 1 takes it whole. There are 26, so
// arguments 26 to 31 wrap round to the first six.
constexpr std::u16string_view kPlain = u"aZ09 ,.!?-\\{}<>&ПриветЖжЯя";
const std::array<std::u16string_view, 14> kOthers = {
    u"ё", u"Ё",    u"«",      u"»",    u"→",   u"é",   u"\U0001F600",
    u"№", u"&lt;", u"</pre>", u"<!--", u"<b>", u"'cf", u"&#92;",
};
// In half-points; a page does not keep 20, which pageSize turns into 18.
constexpr std::array<int, 4> kSizes = {24, 18, 16, 20};
constexpr std::array<doc::Color, 2> kColours = {doc::Color{128, 0, 0}, doc::Color{0, 0, 255}};

void append(doc::Paragraph& p, std::u16string_view text, const doc::CharFormat& f) {
  if (p.runs.empty() || p.runs.back().format != f) p.runs.push_back(doc::Run{{}, f});
  p.runs.back().text += text;
}

// What a page keeps of a character: the character and its page formats.
struct Shown {
  // Italic has no field, so its loss in a page counts as no difference.
  char16_t ch;
  bool bold;
  bool underline;
  int halfPoints;
  doc::Color color;
  bool operator==(const Shown&) const = default;
};

int pageSize(int halfPoints) { return halfPoints == 24 || halfPoints == 16 ? halfPoints : 18; }

// Each paragraph as the page shows it, tabs as eight spaces, in `color` if given.
std::vector<std::vector<Shown>> shown(const doc::Document& doc, std::optional<doc::Color> onlyColor) {
  std::vector<std::vector<Shown>> paragraphs;
  for (const doc::Paragraph& p : doc.paragraphs) {
    // Added even for a paragraph without runs, so that lost or extra empty paragraphs show in the
    // comparison.
    std::vector<Shown>& out = paragraphs.emplace_back();
    for (const doc::Run& r : p.runs) {
      for (char16_t ch : r.text) {
        const Shown s{ch == u'\t' ? u' ' : ch, r.format.bold, r.format.underline,
                      pageSize(r.format.halfPoints), onlyColor.value_or(r.format.color)};
        out.insert(out.end(), ch == u'\t' ? 8 : 1, s);
      }
    }
  }
  return paragraphs;
}

// Editor text as UTF-8: tabs as eight spaces, each line break as `lineBreak`,
// only the characters `keep` lets through; a lone surrogate is no character.
std::string utf8Text(std::u16string_view text, std::string_view lineBreak, bool (*keep)(char32_t)) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t ch = text[i];
    if (ch == u'\t') {
      out += "        ";
      continue;
    }
    if (ch == u'\u2028') {
      out += lineBreak;
      continue;
    }
    if (ch >= 0xD800 && ch < 0xE000) {
      if (ch >= 0xDC00 || i + 1 == text.size() || text[i + 1] < 0xDC00 || text[i + 1] >= 0xE000) continue;
      // For D83D DE00 this is 0x10000 + (0x3D << 10) + 0x200 = 0x1F600; the ++i consumes the low
      // half, so the loop does not meet it again.
      ch = 0x10000 + ((ch - 0xD800) << 10) + (text[++i] - 0xDC00);
    }
    if (keep(ch)) codec::appendUtf8(out, ch);
  }
  return out;
}

// Editor text as a page shows it: line breaks as CR LF, every character.
std::string shownText(std::u16string_view text) {
  return utf8Text(text, "\r\n", [](char32_t) { return true; });
}

// The text colour of a page: the first colour the document's text uses, or
// that of the first paragraph when it is empty.
doc::Color firstColour(const doc::Document& doc) {
  for (const doc::Paragraph& p : doc.paragraphs) {
    for (const doc::Run& r : p.runs) {
      if (!r.text.empty()) return r.format.color;
    }
    // Reached when the first paragraph has no text; later paragraphs are not looked at, whatever
    // their colours.
    return p.endFormat.color;
  }
  return {};
}

// The text a browser shows for the entities a page may hold: the named ones
// a page needs and numeric references; a "&" that begins none stays as it is.
std::string decodedEntities(std::string_view text) {
  static constexpr std::pair<std::string_view, char32_t> kNamed[] = {
      {"amp", U'&'}, {"lt", U'<'}, {"gt", U'>'}, {"quot", U'"'}, {"apos", U'\''}, {"nbsp", U'\u00A0'},
  };
  std::string out;
  std::size_t copied = 0;
  // The search resumes one character after each ampersand, so in "&&lt;" the first one fails and
  // the second is still decoded. Decoded text is not searched again: "&amp;lt;" ends as "&lt;".
  for (std::size_t at = text.find('&'); at != std::string_view::npos; at = text.find('&', at + 1)) {
    const std::size_t semicolon = text.find(';', at);
    if (semicolon == std::string_view::npos) break;
    const std::string_view name = text.substr(at + 1, semicolon - at - 1);
    std::optional<char32_t> ch;
    for (const auto& [known, value] : kNamed) {
      if (name == known) ch = value;
    }
    if (name.size() > 1 && name[0] == '#') {
      const bool hex = name[1] == 'x' || name[1] == 'X';
      const std::string digits(name.substr(hex ? 2 : 1));
      // Seven digits at most keep std::stoul from overflowing, and the tests for empty and foreign
      // digits keep it from throwing.
      if (!digits.empty() && digits.size() <= 7 &&
          digits.find_first_not_of(hex ? "0123456789abcdefABCDEF" : "0123456789") == std::string::npos) {
        ch = static_cast<char32_t>(std::stoul(digits, nullptr, hex ? 16 : 10));
      }
    }
    if (!ch) continue;
    out.append(text.substr(copied, at - copied));
    codec::appendUtf8(out, *ch);
    copied = semicolon + 1;
  }
  out.append(text.substr(copied));
  return out;
}

// A book's heading: some character other than a space, and every character large.
bool isBookHeading(const doc::Paragraph& p) {
  bool showsText = false;
  for (const doc::Run& r : p.runs) {
    if (r.text.empty()) continue;
    if (r.format.halfPoints != 24) return false;
    showsText = showsText || r.text.find_first_not_of(u" \t\u2028\u00A0") != std::u16string::npos;
  }
  return showsText;
}

bool carriedByXml(char32_t ch) {
  if (ch < 0x20) return ch == u'\t';
  return ch != 0xFFFE && ch != 0xFFFF;
}

std::string bookLineText(std::u16string_view text) { return utf8Text(text, "\n", carriedByXml); }

}  // namespace

doc::Document generatedBookDocument(std::string_view bytes) {
  doc::Document doc = generatedDocument(bytes);
  // Without bytes the modulo below would divide by zero.
  if (bytes.empty()) return doc;
  for (std::size_t i = 0; i < doc.paragraphs.size(); ++i) {
    // The low two bits of the picked byte must be zero for a large paragraph; with 10 bytes,
    // paragraph 2 looks at byte 14 % 10 = 4.
    if ((static_cast<unsigned char>(bytes[(i * 7) % bytes.size()]) & 3) != 0) continue;
    for (doc::Run& r : doc.paragraphs[i].runs) r.format.halfPoints = 24;
  }
  return doc;
}

std::string expectedBookText(const doc::Document& doc, bool fictionBook) {
  std::string expected;
  for (std::size_t i = 0; i < doc.paragraphs.size(); ++i) {
    const doc::Paragraph& p = doc.paragraphs[i];
    std::string text;
    // The runs are joined before the indent is cut, so leading spaces spread over several runs go
    // together. For spaces alone the find gives npos, which the min turns into an empty rest.
    for (const doc::Run& r : p.runs) text += bookLineText(r.text);
    // A book leaves out the spaces a paragraph starts with: its style indents.
    expected += text.substr(std::min(text.find_first_not_of(' '), text.size()));
    expected += "\n";
    // When headings A and B end a FictionBook, each is followed by an empty line: A stands before
    // another heading and B is last.
    const bool bareHeading =
        isBookHeading(p) && (i + 1 == doc.paragraphs.size() || isBookHeading(doc.paragraphs[i + 1]));
    if (fictionBook && bareHeading) expected += "\n";
  }
  return expected;
}

std::string pageText(const std::string& page) {
  const std::size_t start = page.find("<pre>");
  const std::size_t end = page.rfind("</pre>");
  if (start == std::string::npos || end == std::string::npos || end < start) return "<no block>";
  std::string text = page.substr(start + 5, end - start - 5);
  // A browser drops the line end right after "<pre>".
  if (text.starts_with("\r\n")) {
    text.erase(0, 2);
  } else if (text.starts_with('\r') || text.starts_with('\n')) {
    text.erase(0, 1);
  }
  // The closing pair goes as one piece, so a lone closing big or small tag stays and is reported
  // as markup.
  for (std::string_view tag : {"</big></small>", "<big>", "<small>", "<b>", "</b>", "<u>", "</u>"}) {
    text = phonepage::replaceAll(text, tag, "");
  }
  // Must come before decoding, which brings back angle brackets that belong to the text.
  if (text.find('<') != std::string::npos || text.find('>') != std::string::npos) return "<markup> " + text;
  return decodedEntities(text);
}

doc::Document generatedDocument(std::string_view bytes) {
  doc::Document doc;
  doc.paragraphs.emplace_back();
  doc::CharFormat f;
  f.color = kColours[0];
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    // The top three bits choose the action and the low five its argument: 0xA0 switches bold, then
    // 0x01 adds a bold "Z".
    const unsigned op = b >> 5;
    const unsigned arg = b & 31;
    doc::Paragraph& p = doc.paragraphs.back();
    if (op < 4) {
      append(p, kPlain.substr(arg % kPlain.size(), 1), f);
    } else if (op == 4) {
      append(p, kOthers[arg % kOthers.size()], f);
    } else if (op == 5) {
      switch (arg % 8) {
        case 0: f.bold = !f.bold; break;
        case 1: f.underline = !f.underline; break;
        case 2: f.italic = !f.italic; break;
        case 7: f.color = f.color == kColours[0] ? kColours[1] : kColours[0]; break;
        default: f.halfPoints = kSizes[arg % 8 - 3]; break;
      }
    } else if (op == 6 && arg < 16) {
      // Set before emplace_back, which may move the paragraphs and leave p dangling. The format f
      // carries over into the new paragraph.
      p.endFormat = f;
      doc.paragraphs.emplace_back();
    } else {
      append(p, u"\t", f);
    }
  }
  doc.paragraphs.back().endFormat = f;
  return doc;
}

std::string expectedPageText(const doc::Document& doc) {
  std::string expected;
  for (const doc::Paragraph& p : doc.paragraphs) {
    for (const doc::Run& r : p.runs) expected += shownText(r.text);
    expected += "\r\n";
  }
  return expected;
}

std::optional<std::string> checkDocumentPage(const doc::Document& doc) {
  const Settings settings;
  const std::string page = phonepage::writePage(doc, settings);
  const std::string expected = expectedPageText(doc);
  if (pageText(page) != expected) return "the page's text is not the document's: " + pageText(page);

  const auto imported = phonepage::importPage(page, settings);
  if (!imported) return "the page is refused";
  const doc::Document& back = imported->document;
  // A page has one text colour, so the original is compared as if wholly in its first colour,
  // while the imported document keeps its own.
  if (shown(back, std::nullopt) != shown(doc, firstColour(doc))) {
    return "the page opens as another text or other formats: " + rtf::writeRtf(back);
  }
  // What a page cannot carry is gone after the first saving, so the second must match byte for
  // byte.
  const std::string again = phonepage::writePage(back, settings);
  if (again != page) return "the page saved again differs: " + again;
  return std::nullopt;
}

}  // namespace fuzzcheck
