#include "phoneexport.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

#include "cp1251.h"
#include "textreplace.h"

namespace phonepage {
namespace {

constexpr std::string_view kViewKind = "\\viewkind4";
constexpr std::size_t kBytesDroppedWithoutViewKind = 9;
constexpr char kCtrlZ = '\x1A';

struct Row {
  std::string from;
  std::string to;
};

int lowerHexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The editor writes every character above 0x7F as an escape; 0x98 has no
// character, so its escape is left for the reader to see.
int escapedByte(std::string_view text, std::size_t backslash) {
  if (backslash + 3 >= text.size() || text[backslash + 1] != '\'') return -1;
  const int high = lowerHexDigit(text[backslash + 2]);
  const int low = lowerHexDigit(text[backslash + 3]);
  if (high < 0 || low < 0) return -1;
  const int code = high * 16 + low;
  if (code < 0x80 || code == 0x98) return -1;
  return code;
}

// Control words first, longer ones ahead of the shorter rows that would eat
// them; then the sizes, where the medium size closes both size tags.
std::vector<Row> tagTable(const Settings& settings) {
  std::vector<Row> rows = {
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
  return text.substr(kBytesDroppedWithoutViewKind);
}

// Applies the rows in order, each to the whole result of the row before.
//
// Done naively that is a pass over the whole text per row. Instead the text is
// cut into stretches that no row can see across: every row starts with a
// "trigger" byte ("\" or "}"), and no replacement holds a trigger, so a match
// can only begin at a trigger of the original text; and a byte that occurs in
// no row (a "barrier": letters of UTF-8, spaces, line ends) is never matched,
// never removed, and so no match ever reaches across it. The stretch from a
// trigger to the next barrier therefore evolves on its own, and the text
// between stretches passes unchanged.
class TagApplier {
 public:
  explicit TagApplier(std::vector<Row> rows) : rows_(std::move(rows)) {
    for (const Row& row : rows_) {
      if (row.from.empty()) continue;
      if (!isTrigger_[static_cast<unsigned char>(row.from.front())]) {
        isTrigger_[static_cast<unsigned char>(row.from.front())] = true;
        triggers_.push_back({row.from.front(), 0});
      }
      for (char c : row.from) inRow_[static_cast<unsigned char>(c)] = true;
    }
  }

  void append(std::string& out, std::string_view text) {
    for (Trigger& t : triggers_) t.next = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
      const std::size_t start = nextTrigger(text, pos);
      if (start == std::string_view::npos) break;
      std::size_t end = start + 1;
      while (end < text.size() && inRow_[static_cast<unsigned char>(text[end])]) ++end;
      out.append(text.substr(pos, start - pos));
      appendStretch(out, text.substr(start, end - start));
      pos = end;
    }
    if (pos < text.size()) out.append(text.substr(pos));
  }

 private:
  // Each trigger's next position is remembered, so that a rare trigger is not
  // searched for again from every stretch (which would be quadratic).
  std::size_t nextTrigger(std::string_view text, std::size_t pos) {
    std::size_t best = std::string_view::npos;
    for (Trigger& t : triggers_) {
      if (t.next != std::string_view::npos && t.next <= pos) {
        const void* hit = std::memchr(text.data() + pos, static_cast<unsigned char>(t.byte), text.size() - pos);
        t.next = hit == nullptr ? std::string_view::npos
                                : static_cast<std::size_t>(static_cast<const char*>(hit) - text.data());
      }
      if (t.next < best) best = t.next;
    }
    return best;
  }

  void appendStretch(std::string& out, std::string_view stretch) {
    work_.assign(stretch);
    for (const Row& row : rows_) replaceAllInPlace(work_, row.from, row.to, scratch_);
    out.append(work_);
  }

  struct Trigger {
    char byte;
    std::size_t next;
  };

  std::vector<Row> rows_;
  std::vector<Trigger> triggers_;
  std::array<bool, 256> isTrigger_{};
  std::array<bool, 256> inRow_{};
  std::string work_;
  std::string scratch_;
};

void appendHeader(std::string& page, const Settings& settings) {
  page += "<html><head>\r\n";
  page += "<META http-equiv=Content-Type content=\"text/html; charset=utf-8\">\r\n";
  page += "<META content=\"";
  page += settings.CNAMEAPP;
  page += ' ';
  page += settings.CVER;
  page += "\" name=\"GENERATOR\">\r\n";
  page += "<META content=\"For mobile telephone\" name=\"DESCRIPTION\"></head>\r\n";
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
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  for (std::size_t bs = text.find('\\'); bs != std::string_view::npos; bs = text.find('\\', pos)) {
    const int code = escapedByte(text, bs);
    if (code < 0) {
      out.append(text.substr(pos, bs + 1 - pos));
      pos = bs + 1;
      continue;
    }
    out.append(text.substr(pos, bs - pos));
    out.push_back(static_cast<char>(code));
    pos = bs + 4;
  }
  out.append(text.substr(pos));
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

std::string TRANSTEG(std::string_view utf8Text, const Settings& settings) {
  const std::string_view body = cutBody(utf8Text);
  std::string page;
  page.reserve(body.size() + 512);
  appendHeader(page, settings);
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

std::string exportPage(std::string_view rtfBytes, const Settings& settings) {
  if (!rtfBytes.empty() && rtfBytes.back() == kCtrlZ) rtfBytes.remove_suffix(1);
  return TRANSTEG(cp1251::toUtf8(RTF2TXT(rtfBytes)), settings);
}

} // namespace phonepage
