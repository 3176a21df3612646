#include "phoneexport.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "cp1251.h"
#include "pagebodyreader.h"
#include "textreplace.h"

namespace phonepage {
namespace {

constexpr std::string_view kViewKind = "\\viewkind4";
constexpr std::size_t kBytesDroppedWithoutViewKind = 9;
constexpr char kCtrlZ = '\x1A';

// The value of a lower-case hex digit, -1 for any other byte.
constexpr std::array<signed char, 256> kLowerHex = [] {
  std::array<signed char, 256> digits{};
  for (auto& d : digits) d = -1;
  for (int c = '0'; c <= '9'; ++c) digits[c] = static_cast<signed char>(c - '0');
  for (int c = 'a'; c <= 'f'; ++c) digits[c] = static_cast<signed char>(c - 'a' + 10);
  return digits;
}();

// The byte that the escape "\'hh" at `p` stands for, or -1 when the four bytes
// there are no such escape. The editor writes every character above 0x7F as
// an escape; 0x98 has no character, so its escape is left for the reader to see.
inline int escapedByte(const char* p, const char* end) {
  if (end - p < 4 || p[0] != '\\' || p[1] != '\'') return -1;
  const int high = kLowerHex[static_cast<unsigned char>(p[2])];
  const int low = kLowerHex[static_cast<unsigned char>(p[3])];
  if (high < 0 || low < 0) return -1;
  const int code = high * 16 + low;
  if (code < 0x80 || code == 0x98) return -1;
  return code;
}

// RTF2TXT followed by the UTF-8 step, in one pass, into a buffer of
// 3 * text.size() + 1 bytes (room for a whole 4-byte copy at the end).
std::size_t escapesToUtf8(std::string_view text, char* out) {
  const cp1251::Utf8Forms& forms = cp1251::exportForms();
  char* dst = out;
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end) {
    __builtin_prefetch(p + 512);  // each step waits on the bytes it reads; keep them near
    int byte = static_cast<unsigned char>(*p);
    int code = -1;
    if (byte == '\\' && (code = escapedByte(p, end)) >= 0) {
      byte = code;
      p += 4;
    } else {
      ++p;
    }
    std::memcpy(dst, forms.bytes[byte].data(), 4);
    dst += forms.length[byte];
  }
  return static_cast<std::size_t>(dst - out);
}

// The document's text starts after the first "\viewkind4" and the space that may
// end that word; RTF without one loses its first bytes instead.
std::string_view cutBody(std::string_view rtf) {
  const std::size_t at = rtf.find(kViewKind);
  if (at == std::string_view::npos) {
    return rtf.size() <= kBytesDroppedWithoutViewKind ? std::string_view{}
                                                      : rtf.substr(kBytesDroppedWithoutViewKind);
  }
  std::string_view body = rtf.substr(at + kViewKind.size());
  if (!body.empty() && body.front() == ' ') body.remove_prefix(1);
  return body;
}

// A typed backslash right before an apostrophe and two lower-case hex digits
// would open again as the escape that older pages carry; as a reference it
// stays a backslash. The block's tags and entities hold neither character, so
// every backslash here is the document's own.
void referTypedEscapes(std::string& page, std::size_t blockStart) {
  constexpr std::string_view kBackslash = "&#92;";
  std::size_t at = page.find('\\', blockStart);
  if (at == std::string::npos) return;
  std::string out(page, 0, blockStart);
  out.reserve(page.size() + 64);
  std::size_t copied = blockStart;
  for (; at != std::string::npos; at = page.find('\\', at + 1)) {
    if (page.size() - at < 4 || page[at + 1] != '\'' ||
        kLowerHex[static_cast<unsigned char>(page[at + 2])] < 0 ||
        kLowerHex[static_cast<unsigned char>(page[at + 3])] < 0) {
      continue;
    }
    out.append(page, copied, at - copied);
    out += kBackslash;
    copied = at + 1;
  }
  if (copied == blockStart) return;
  out.append(page, copied, std::string::npos);
  page = std::move(out);
}

// A browser drops the line end that directly follows "<pre>"; one more keeps
// the document's own.
void keepFirstLineEnd(std::string& page, std::size_t blockStart) {
  if (blockStart < page.size() && (page[blockStart] == '\r' || page[blockStart] == '\n')) {
    page.insert(blockStart, "\r\n");
  }
}

void appendHeader(std::string& page, const Settings& settings, PageKind kind) {
  page += "<html><head>\r\n";
  page += "<META http-equiv=Content-Type content=\"text/html; charset=utf-8\">\r\n";
  page += "<META content=\"";
  page += settings.productName;
  page += ' ';
  page += settings.productVersion;
  page += "\" name=\"GENERATOR\">\r\n";
  page += headerEndLine(kind);
}

unsigned long long componentValue(int component) {
  return component < 0 ? 0 : static_cast<unsigned long long>(component);
}

std::string hexColour(unsigned long long red, unsigned long long green, unsigned long long blue) {
  return "\"#" + twoHexDigits(red) + twoHexDigits(green) + twoHexDigits(blue) + "\"";
}

// The value of the leading decimal digits after leading spaces; saturates
// rather than wrapping on absurdly long digit runs.
unsigned long long leadingNumber(std::string_view token) {
  std::size_t i = 0;
  while (i < token.size() && token[i] == ' ') ++i;
  unsigned long long value = 0;
  constexpr unsigned long long kCap = 1'000'000'000'000'000ULL;
  for (; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i) {
    if (value < kCap) value = value * 10 + static_cast<unsigned>(token[i] - '0');
  }
  return value;
}

std::vector<std::string_view> backslashTokens(std::string_view text, std::size_t wanted) {
  std::vector<std::string_view> tokens;
  std::size_t pos = 0;
  while (tokens.size() < wanted) {
    pos = text.find_first_not_of('\\', pos);
    if (pos == std::string_view::npos) break;
    std::size_t end = text.find('\\', pos);
    if (end == std::string_view::npos) end = text.size();
    tokens.push_back(text.substr(pos, end - pos));
    pos = end;
  }
  tokens.resize(wanted);
  return tokens;
}

std::string textColour(std::string_view rtf) {
  constexpr std::string_view kTable = "{\\colortbl";
  constexpr std::string_view kTableEnd = ";}\r\n";
  const std::size_t start = rtf.find(kTable);
  if (start == std::string_view::npos) return hexColour(0, 0, 0);
  const std::size_t end = rtf.find(kTableEnd);
  std::string piece;
  if (end != std::string_view::npos && end > start) piece.assign(rtf.substr(start, end - start));

  piece = replaceAll(piece, kTable, "");
  piece = replaceAll(piece, kTableEnd, "");
  const std::size_t first = piece.find_first_not_of(" \t\r\n");
  piece.erase(0, first == std::string::npos ? piece.size() : first);
  const std::size_t last = piece.find_last_not_of(' ');
  piece.resize(last == std::string::npos ? 0 : last + 1);
  // Each colour's components become tokens of their own, so that with several
  // colours in the table the first one is the text colour.
  piece = replaceAll(piece, ";\\", "\\");
  piece = replaceAll(piece, "red", "");
  piece = replaceAll(piece, "green", "");
  piece = replaceAll(piece, "blue", "");

  const auto tokens = backslashTokens(piece, 3);
  return hexColour(leadingNumber(tokens[0]), leadingNumber(tokens[1]), leadingNumber(tokens[2]));
}

// The body tag line from the RTF itself: only the stretch up to the colour
// table's end is converted.
std::string bodyLineOfRtf(std::string_view rtf, Rgb background) {
  constexpr std::string_view kTable = "{\\colortbl";
  constexpr std::string_view kTableEnd = ";}\r\n";
  const std::size_t start = rtf.find(kTable);
  const std::size_t end = rtf.find(kTableEnd);
  if (start == std::string_view::npos || end == std::string_view::npos) return bodyTagLine("", background);
  const std::string_view head = rtf.substr(0, std::max(start + kTable.size(), end + kTableEnd.size()));
  const std::unique_ptr<char[]> utf8(new char[head.size() * 3 + 1]);
  return bodyTagLine(std::string_view(utf8.get(), escapesToUtf8(head, utf8.get())), background);
}

}  // namespace

std::string twoHexDigits(unsigned long long value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string digits;
  for (; value != 0; value /= 16) digits.insert(digits.begin(), kDigits[value % 16]);
  while (digits.size() < 2) digits.insert(digits.begin(), '0');
  digits.resize(2);
  return digits;
}

std::string sizeControlWord(int points) {
  char field[32];
  std::snprintf(field, sizeof field, "%2d", points * 2);
  return std::string("\\fs") + field;
}

std::string bodyTagLine(std::string_view rtf, Rgb background) {
  std::string line = "<body text=";
  line += textColour(rtf);
  line += " bgcolor=";
  line += hexColour(componentValue(background.red), componentValue(background.green),
                    componentValue(background.blue));
  line += " >\r\n";
  return line;
}

std::string pagePath(std::string_view name) {
  const std::size_t slash = name.rfind('/');
  const std::size_t dot = name.rfind('.');
  const bool dotInFileName =
      dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
  std::string path(dotInFileName ? name.substr(0, dot) : name);
  path += ".htm";
  return path;
}

std::string exportPage(std::string_view rtfBytes, const Settings& settings, PageKind kind) {
  if (!rtfBytes.empty() && rtfBytes.back() == kCtrlZ) rtfBytes.remove_suffix(1);
  std::string page;
  page.reserve(rtfBytes.size() + 512);
  appendHeader(page, settings, kind);
  page += bodyLineOfRtf(rtfBytes, settings.pageBackground);
  page += "<pre>";
  const std::size_t blockStart = page.size();
  PageBodyReader(settings.pageSizes).read(cutBody(rtfBytes), page);
  referTypedEscapes(page, blockStart);
  keepFirstLineEnd(page, blockStart);
  page += "</pre></body></html>";
  return page;
}

}  // namespace phonepage
