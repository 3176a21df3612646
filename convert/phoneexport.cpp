#include "phoneexport.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "cp1251.h"
#include "tagapplier.h"
#include "textreplace.h"

namespace phonepage {
namespace {

constexpr std::string_view kViewKind = "\\viewkind4";
constexpr std::size_t kBytesDroppedWithoutViewKind = 9;
constexpr char kCtrlZ = '\x1A';
constexpr std::size_t kExportChunkBytes = 32 * 1024;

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

// Each Windows-1251 byte's UTF-8 form, so the escape and UTF-8 steps can run
// as one pass.
struct Utf8Forms {
  std::array<std::array<char, 4>, 256> bytes{};
  std::array<unsigned char, 256> length{};
  Utf8Forms() {
    for (int b = 0; b < 256; ++b) {
      const std::string form = cp1251::toUtf8(std::string(1, static_cast<char>(b)));
      length[b] = static_cast<unsigned char>(form.size());
      for (std::size_t i = 0; i < form.size(); ++i) bytes[b][i] = form[i];
    }
  }
};

const Utf8Forms& utf8Forms() {
  static const Utf8Forms forms;
  return forms;
}

// RTF2TXT followed by the UTF-8 step, in one pass, into a buffer of
// 3 * text.size() + 1 bytes (room for a whole 4-byte copy at the end).
std::size_t escapesToUtf8(std::string_view text, char* out) {
  const Utf8Forms& forms = utf8Forms();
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

// Control words first, longer ones ahead of the shorter rows that would eat
// them; then the sizes, where the medium size closes both size tags.
std::vector<ReplacementRow> tagTable(const Settings& settings) {
  std::vector<ReplacementRow> rows = {
      {"\\uc1", ""},     {"\\pard", ""},   {"\\f0", ""},         {"\\f1", ""},
      {"\\f2", ""},      {"\\cf0", ""},    {"\\cf1", ""},        {"\\cf2", ""},
      {"\\par", ""},     {"\\b0", "</b>"}, {"\\b", "<b>"},       {"\\ulnone", "</u>"},
      {"\\ul", "<u>"},   {"\\tab", "        "}, {"}", ""},
  };
  rows.push_back({sizeControlWord(settings.ASIZEFONT[0]), "<big>"});
  rows.push_back({sizeControlWord(settings.ASIZEFONT[1]), "</big></small>"});
  rows.push_back({sizeControlWord(settings.ASIZEFONT[2]), "<small>"});
  return rows;
}

std::string_view cutBody(std::string_view text) {
  const std::size_t at = text.find(kViewKind);
  if (at != std::string_view::npos) return text.substr(at + kViewKind.size());
  if (text.size() <= kBytesDroppedWithoutViewKind) return {};
  // The cut counts bytes of UTF-8 text; the rest of a character it splits
  // goes too, or the page would start with bytes no reader can decode.
  std::size_t from = kBytesDroppedWithoutViewKind;
  while (from < text.size() && (static_cast<unsigned char>(text[from]) & 0xC0) == 0x80) ++from;
  return text.substr(from);
}

void appendHeader(std::string& page, const Settings& settings, PageKind kind) {
  page += "<html><head>\r\n";
  page += "<META http-equiv=Content-Type content=\"text/html; charset=utf-8\">\r\n";
  page += "<META content=\"";
  page += settings.CNAMEAPP;
  page += ' ';
  page += settings.CVER;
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
  if (start == std::string_view::npos || end == std::string_view::npos) return CREATEBODY("", background);
  const std::string_view head = rtf.substr(0, std::max(start + kTable.size(), end + kTableEnd.size()));
  const std::unique_ptr<char[]> utf8(new char[head.size() * 3 + 1]);
  return CREATEBODY(std::string_view(utf8.get(), escapesToUtf8(head, utf8.get())), background);
}

} // namespace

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

std::string RTF2TXT(std::string_view text) {
  std::string out(text.size(), '\0');
  char* dst = out.data();
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end) {
    const int code = *p == '\\' ? escapedByte(p, end) : -1;
    if (code >= 0) {
      *dst++ = static_cast<char>(code);
      p += 4;
    } else {
      *dst++ = *p++;
    }
  }
  out.resize(static_cast<std::size_t>(dst - out.data()));
  return out;
}

std::string CREATEBODY(std::string_view rtf, Rgb background) {
  std::string line = "<body text=";
  line += textColour(rtf);
  line += " bgcolor=";
  line += hexColour(componentValue(background.red), componentValue(background.green),
                    componentValue(background.blue));
  line += " >\r\n";
  return line;
}

std::string TRANSTEG(std::string_view utf8Text, const Settings& settings, PageKind kind) {
  const std::string_view body = cutBody(utf8Text);
  std::string page;
  page.reserve(body.size() + 512);
  appendHeader(page, settings, kind);
  page += CREATEBODY(utf8Text, settings.AFONCLR);
  page += "<pre>";
  TagApplier(tagTable(settings)).append(page, body);
  page += "</pre></body></html>";
  return page;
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
  return exportPage(rtfBytes, settings, kExportChunkBytes, kind);
}

// The escape and UTF-8 steps run a chunk at a time, each chunk straight into
// the tags, so the converted text never has to leave the cache. This gives
// what the steps give on the whole text, because:
// - an escape holds no "\n" and none of the markers ("\viewkind4",
//   "{\colortbl", ";}" CR LF) can overlap one, while the bytes that escapes
//   and UTF-8 produce are all non-ASCII or zero, so every marker sits where
//   it sat in the RTF;
// - chunks end just after an LF, which no tag row contains, so no row can
//   match across a chunk's end.
// Only the rare RTF without "\viewkind4" needs the whole converted text,
// because its cut counts converted bytes.
std::string exportPage(std::string_view rtfBytes, const Settings& settings, std::size_t chunkBytes,
                       PageKind kind) {
  if (!rtfBytes.empty() && rtfBytes.back() == kCtrlZ) rtfBytes.remove_suffix(1);
  const std::size_t cut = rtfBytes.find(kViewKind);
  if (cut == std::string_view::npos) {
    // A bare buffer: a string would first fill all of it with zeros.
    const std::unique_ptr<char[]> utf8(new char[rtfBytes.size() * 3 + 1]);
    return TRANSTEG(std::string_view(utf8.get(), escapesToUtf8(rtfBytes, utf8.get())), settings, kind);
  }

  std::string page;
  page.reserve(rtfBytes.size() + 512);
  appendHeader(page, settings, kind);
  page += bodyLineOfRtf(rtfBytes, settings.AFONCLR);
  page += "<pre>";
  TagApplier tags(tagTable(settings));
  std::unique_ptr<char[]> utf8;
  std::size_t capacity = 0;
  std::string_view rest = rtfBytes.substr(cut + kViewKind.size());
  while (!rest.empty()) {
    std::size_t length = rest.size();
    if (length > chunkBytes) {
      const std::size_t lineEnd = rest.find('\n', chunkBytes);
      if (lineEnd != std::string_view::npos) length = lineEnd + 1;
    }
    if (length * 3 + 1 > capacity) {
      capacity = length * 3 + 1;
      utf8.reset(new char[capacity]);
    }
    const std::size_t converted = escapesToUtf8(rest.substr(0, length), utf8.get());
    tags.append(page, std::string_view(utf8.get(), converted));
    rest.remove_prefix(length);
  }
  page += "</pre></body></html>";
  return page;
}

} // namespace phonepage
