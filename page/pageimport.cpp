#include "pageimport.h"

#include <cstdio>

#include "blockdocumentreader.h"
#include "blocklistener.h"
#include "blockrtfwriter.h"
#include "codepages.h"
#include "lenientutf8.h"

namespace phonepage {

std::string sizeControlWord(int points) {
  char field[32];
  std::snprintf(field, sizeof field, "%2d", points * 2);
  return std::string("\\fs") + field;
}

namespace {

constexpr char kCtrlZ = '\x1A';

// A page's text as the import reads it.
struct PageText {
  std::u16string text;
  std::u16string_view block;  // within text
  PageColours colours;
  PageKind kind = PageKind::Classic;
};

// Whether a unit is the second half of a surrogate pair: the decoded text holds only whole
// pairs, so its characters are its units less these.
bool isLowHalf(char16_t unit) { return unit >= 0xDC00 && unit < 0xE000; }

// The unit at which the character `count` characters after the unit `from` begins.
std::size_t unitAfter(std::u16string_view text, std::size_t from, std::size_t count) {
  std::size_t at = from;
  for (; at < text.size(); ++at) {
    if (isLowHalf(text[at])) continue;
    if (count == 0) return at;
    --count;
  }
  return text.size();
}

// The six hex digits of a colour stand at a fixed distance behind the attribute's name;
// without the attribute, at a fixed position of the text. Positions count characters.
Rgb colourAt(std::u16string_view text, std::u16string_view attribute, std::size_t offset) {
  const std::size_t at = text.find(attribute);
  const std::size_t start =
      at == std::u16string_view::npos ? unitAfter(text, 0, offset - 1) : unitAfter(text, at, offset);
  // The digits as bytes: a character beyond ASCII is no digit and no space.
  std::string piece;
  for (std::size_t i = start; i < text.size() && piece.size() < 6; ++i) {
    if (isLowHalf(text[i])) continue;
    piece += text[i] < 0x80 ? static_cast<char>(text[i]) : '\x80';
  }
  const std::string_view digits(piece);
  const std::string_view lastTwo = digits.size() > 2 ? digits.substr(digits.size() - 2) : digits;
  const std::string_view middle = digits.size() > 2 ? digits.substr(2, 2) : std::string_view{};
  return Rgb{pageHexValue(digits.substr(0, 2)), pageHexValue(middle), pageHexValue(lastTwo)};
}

PageColours coloursOf(std::u16string_view text) {
  return PageColours{colourAt(text, u"text=", 7), colourAt(text, u"bgcolor=", 10)};
}

// The length of the line end (CR LF, CR or LF) at `at`, 0 when there is none.
std::size_t lineEndAt(std::u16string_view text, std::size_t at) {
  if (at >= text.size()) return 0;
  if (text[at] == u'\r') return at + 1 < text.size() && text[at + 1] == u'\n' ? 2 : 1;
  return text[at] == u'\n' ? 1 : 0;
}

std::u16string_view preformattedBlock(std::u16string_view text) {
  constexpr std::u16string_view kOpen = u"<pre>";
  const std::size_t open = text.find(kOpen);
  // A browser drops the line end that directly follows "<pre>"; without one, the block starts
  // at the fifth character.
  const std::size_t start = open == std::u16string_view::npos
                                ? unitAfter(text, 0, 4)
                                : open + kOpen.size() + lineEndAt(text, open + kOpen.size());
  const std::size_t end = text.find(u"</pre>");
  if (end == std::u16string_view::npos || end <= start) return {};
  return text.substr(start, end - start);
}

std::string_view withoutCtrlZ(std::string_view bytes) {
  if (!bytes.empty() && bytes.back() == kCtrlZ) bytes.remove_suffix(1);
  return bytes;
}

// The page's text, its block, colours and kind; nullopt when the product name is not in it.
std::optional<PageText> readPage(std::string_view pageBytes, const Settings& settings) {
  PageText page;
  page.text = lenientUtf16(withoutCtrlZ(pageBytes));
  const std::u16string_view text = page.text;
  if (text.find(lenientUtf16(settings.productName)) == std::u16string_view::npos) return std::nullopt;
  page.colours = coloursOf(text);
  page.kind = pageKindOf(text);
  page.block = preformattedBlock(text);
  return page;
}

}  // namespace

Rgb backgroundSetting(Rgb pageBackground) { return clampedColor(pageBackground); }

int pageHexValue(std::string_view digits) {
  static constexpr std::string_view kDigits = "0123456789ABCDEF";
  const std::size_t first = digits.find_first_not_of(" \t\r\n");
  digits.remove_prefix(first == std::string_view::npos ? digits.size() : first);
  const std::size_t last = digits.find_last_not_of(' ');
  digits = digits.substr(0, last == std::string_view::npos ? 0 : last + 1);
  int value = 0;
  for (char c : digits) {
    const std::size_t digit = kDigits.find(c);
    value = value * 16 + (digit == std::string_view::npos ? -1 : static_cast<int>(digit));
  }
  return value;
}

PageColours pageColours(std::string_view pageBytes) {
  return coloursOf(lenientUtf16(withoutCtrlZ(pageBytes)));
}

std::optional<ImportResult> importPage(std::string_view pageBytes, const Settings& settings) {
  const std::optional<PageText> page = readPage(pageBytes, settings);
  if (!page) return std::nullopt;
  doc::CharFormat format;
  format.color = clampedColor(page->colours.text);
  format.charset = codec::charsetOfCodePage(1251);
  BlockDocumentReader reader(settings, format);
  scanBlock(page->block, reader);
  return ImportResult{reader.finish(), page->colours.background, page->kind};
}

std::optional<PageRtf> importPageAsRtf(std::string_view pageBytes, const Settings& settings) {
  const std::optional<PageText> page = readPage(pageBytes, settings);
  if (!page) return std::nullopt;
  const Rgb& colour = page->colours.text;
  PageRtf result{{}, page->colours.background};
  std::string& rtf = result.rtf;
  rtf.reserve(page->block.size() + page->block.size() / 4 + 128);
  rtf += "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049";
  rtf += "{\\colortbl ;\\red" + std::to_string(colour.red) + "\\green" + std::to_string(colour.green) +
         "\\blue" + std::to_string(colour.blue) + ";} \\cf1";
  const std::size_t blockRtf = rtf.size();
  BlockRtfWriter writer(rtf, settings);
  scanBlock(page->block, writer);
  // A digit right after the selector would join its number, and a space would
  // end the word and vanish: only then does the word get its own delimiter.
  if (blockRtf < rtf.size() && (rtf[blockRtf] == ' ' || (rtf[blockRtf] >= '0' && rtf[blockRtf] <= '9'))) {
    rtf.insert(blockRtf, 1, ' ');
  }
  rtf += "}";
  return result;
}

}  // namespace phonepage
