#include "pageimport.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>

#include "cp1251.h"

namespace phonepage {

std::string sizeControlWord(int points) {
  char field[32];
  std::snprintf(field, sizeof field, "%2d", points * 2);
  return std::string("\\fs") + field;
}

namespace {

constexpr char kCtrlZ = '\x1A';

// The six hex digits of a colour stand at a fixed distance behind the
// attribute's name; without the attribute, at a fixed position of the text.
Rgb colourAt(std::string_view text, std::string_view attribute, std::size_t offset) {
  const std::size_t at = text.find(attribute);
  const std::size_t start = at == std::string_view::npos ? offset - 1 : at + offset;
  const std::string_view piece = start < text.size() ? text.substr(start, 6) : std::string_view{};
  const std::string_view lastTwo = piece.size() > 2 ? piece.substr(piece.size() - 2) : piece;
  const std::string_view middle = piece.size() > 2 ? piece.substr(2, 2) : std::string_view{};
  return Rgb{pageHexValue(piece.substr(0, 2)), pageHexValue(middle), pageHexValue(lastTwo)};
}

// memmem skips ahead on rare bytes; a plain find stops at every "<" of the page.
std::size_t findText(std::string_view text, std::string_view what) {
  const void* hit = ::memmem(text.data(), text.size(), what.data(), what.size());
  return hit == nullptr ? std::string_view::npos
                        : static_cast<std::size_t>(static_cast<const char*>(hit) - text.data());
}

// The length of the line end (CR LF, CR or LF) at `at`, 0 when there is none.
std::size_t lineEndAt(std::string_view text, std::size_t at) {
  if (at >= text.size()) return 0;
  if (text[at] == '\r') return at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
  return text[at] == '\n' ? 1 : 0;
}

std::string_view preformattedBlock(std::string_view text) {
  constexpr std::string_view kOpen = "<pre>";
  const std::size_t open = text.find(kOpen);
  // A browser drops the line end that directly follows "<pre>".
  const std::size_t start =
      open == std::string_view::npos ? 4 : open + kOpen.size() + lineEndAt(text, open + kOpen.size());
  const std::size_t end = findText(text, "</pre>");
  if (end == std::string_view::npos || end <= start) return {};
  return text.substr(start, end - start);
}

struct Tag {
  std::string_view from;
  std::string to;
};

// Byte by byte: the tags are a few bytes long, and most candidates fail on
// their second byte, long before a library compare would pay off.
bool startsWith(std::string_view text, std::size_t at, std::string_view what) {
  if (text.size() - at < what.size()) return false;
  for (std::size_t i = 0; i < what.size(); ++i) {
    if (text[at + i] != what[i]) return false;
  }
  return true;
}

bool isLowerHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); }

// A character that an entity stands for, and the entity's length.
struct Entity {
  char32_t ch;
  std::size_t length;
};

// The value of a digit in the given base (10 or 16, hex in either case), -1 otherwise.
int digitValue(char c, int base) {
  if (c >= '0' && c <= '9') return c - '0';
  if (base == 16 && c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (base == 16 && c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "&#N;", "&#xH;" or "&#XH;" at `at`: one to seven digits, leading zeros
// included, for a tab or a character from U+0020 up that is no surrogate.
// The value is the code point itself, also from 128 to 159.
std::optional<Entity> numericEntityAt(std::string_view block, std::size_t at) {
  constexpr std::size_t kMostDigits = 7;
  std::size_t i = at + 2;
  int base = 10;
  if (i < block.size() && (block[i] == 'x' || block[i] == 'X')) {
    base = 16;
    ++i;
  }
  const std::size_t firstDigit = i;
  char32_t value = 0;
  for (int d; i < block.size() && i - firstDigit < kMostDigits && (d = digitValue(block[i], base)) >= 0;
       ++i) {
    value = value * static_cast<char32_t>(base) + static_cast<char32_t>(d);
  }
  if (i == firstDigit || i >= block.size() || block[i] != ';') return std::nullopt;
  const bool character =
      (value >= 0x20 && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF)) || value == '\t';
  if (!character) return std::nullopt;
  return Entity{value, i + 1 - at};
}

// The entity that the "&" at `at` begins, as browsers read the few a page
// needs; nullopt when the "&" is text as written (older pages carry it so).
std::optional<Entity> entityAt(std::string_view block, std::size_t at) {
  static constexpr std::pair<std::string_view, char32_t> kNamed[] = {
      {"&lt;", U'<'},   {"&gt;", U'>'},    {"&amp;", U'&'},
      {"&quot;", U'"'}, {"&apos;", U'\''}, {"&nbsp;", U'\u00A0'},
  };
  if (at + 1 < block.size() && block[at + 1] == '#') return numericEntityAt(block, at);
  for (const auto& [name, ch] : kNamed) {
    if (block.substr(at, name.size()) == name) return Entity{ch, name.size()};
  }
  return std::nullopt;
}

// A character of the text as RTF: the RTF specials escaped, the code page's
// characters as their bytes, any other as a unicode word.
void appendCharacterAsRtf(std::string& out, char32_t ch) {
  const std::optional<unsigned char> byte = cp1251::fromUnicode(ch);
  if (!byte) {
    cp1251::appendRtfUnicode(out, ch);
    return;
  }
  if (*byte == '\\' || *byte == '{' || *byte == '}') out += '\\';
  out += static_cast<char>(*byte);
}

// Bytes of the block that are not copied as they stand.
constexpr std::array<bool, 256> kSpecial = [] {
  std::array<bool, 256> special{};
  for (unsigned char c : std::string_view("<&\r\n\\{}")) special[c] = true;
  special[static_cast<unsigned char>(cp1251::kStandIn)] = true;
  return special;
}();

// The first byte at or after `at` that is not copied as it stands. Sixteen
// bytes are looked at together: the specials are rare, and a byte-wise loop
// would cost more than the rest of the import.
std::size_t nextSpecial(std::string_view block, std::size_t at) {
  using Bytes = unsigned char __attribute__((vector_size(16)));
  constexpr unsigned char kStandIn = static_cast<unsigned char>(cp1251::kStandIn);
  while (block.size() - at >= 16) {
    Bytes x;
    std::memcpy(&x, block.data() + at, sizeof x);
    const auto hit = (x == '<') | (x == '&') | (x == '\r') | (x == '\n') | (x == '\\') | (x == '{') |
                     (x == '}') | (x == kStandIn);
    std::uint64_t halves[2];
    std::memcpy(halves, &hit, sizeof halves);
    if ((halves[0] | halves[1]) != 0) break;
    at += 16;
  }
  while (at < block.size() && !kSpecial[static_cast<unsigned char>(block[at])]) ++at;
  return at;
}

// The block's tags and line ends become control words, each with its
// delimiting space so that the text after it stays text; entities become
// their characters; the RTF specials the user typed are escaped, and
// characters beyond the code page written as "\uN?". `others` holds the code
// points of the block's stand-ins in order.
void appendBlockAsRtf(std::string& out, std::string_view block, std::u32string_view others,
                      const Settings& settings) {
  const std::array<Tag, 7> tags = {{
      {"<b>", "\\b "},
      {"</b>", "\\b0 "},
      {"<u>", "\\ul "},
      {"</u>", "\\ulnone "},
      {"<big>", sizeControlWord(settings.pageSizes[0]) + " "},
      {"<small>", sizeControlWord(settings.pageSizes[2]) + " "},
      {"</big></small>", sizeControlWord(settings.pageSizes[1]) + " "},
  }};
  std::size_t other = 0;
  std::size_t copied = 0;
  std::size_t at = 0;
  while ((at = nextSpecial(block, at)) < block.size()) {
    out.append(block.substr(copied, at - copied));
    const char c = block[at];
    std::size_t taken = 1;
    if (c == '<') {
      const auto match = std::find_if(tags.begin(), tags.end(),
                                      [&](const Tag& tag) { return startsWith(block, at, tag.from); });
      if (match != tags.end()) {
        out += match->to;
        taken = match->from.size();
      } else {
        out += '<';
      }
    } else if (c == '&') {
      // What an entity stands for is text, never part of a tag or an escape.
      if (const std::optional<Entity> entity = entityAt(block, at)) {
        appendCharacterAsRtf(out, entity->ch);
        taken = entity->length;
      } else {
        out += '&';
      }
    } else if (c == '\r' || c == '\n') {
      // CR LF is one line end; a lone CR or LF is one as well.
      if (c == '\r' && at + 1 < block.size() && block[at + 1] == '\n') taken = 2;
      out += "\\par ";
    } else if (c == '\\') {
      // "\'" and two lower-case hex digits: the escape older pages carry for ё.
      if (at + 3 < block.size() && block[at + 1] == '\'' && isLowerHex(block[at + 2]) &&
          isLowerHex(block[at + 3])) {
        out.append(block.substr(at, 4));
        taken = 4;
      } else {
        out += "\\\\";
      }
    } else if (c == '{' || c == '}') {
      out += '\\';
      out += c;
    } else {
      cp1251::appendRtfUnicode(out, other < others.size() ? others[other] : U'\uFFFD');
      ++other;
    }
    at += taken;
    copied = at;
  }
  out.append(block.substr(copied));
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

std::optional<ImportResult> importPage(std::string_view pageBytes, const Settings& settings) {
  if (!pageBytes.empty() && pageBytes.back() == kCtrlZ) pageBytes.remove_suffix(1);
  // Decoded into a bare buffer: a string would first fill it with zeros.
  const std::unique_ptr<char[]> buffer(new char[pageBytes.size() + 1]);
  std::u32string others;  // the characters the code page lacks, in order
  const std::string_view text(buffer.get(), cp1251::fromUtf8(pageBytes, buffer.get(), &others));
  if (findText(text, cp1251::fromUtf8(settings.productName)) == std::string_view::npos) return std::nullopt;

  const Rgb colour = colourAt(text, "text=", 7);
  ImportResult result;
  result.background = colourAt(text, "bgcolor=", 10);
  result.kind = pageKindOf(text);
  const std::string_view block = preformattedBlock(text);

  std::string& rtf = result.rtf;
  rtf.reserve(block.size() + block.size() / 4 + 128);
  rtf += "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049";
  rtf += "{\\colortbl ;\\red" + std::to_string(colour.red) + "\\green" + std::to_string(colour.green) +
         "\\blue" + std::to_string(colour.blue) + ";} \\cf1";
  const auto before =
      block.empty() ? 0 : static_cast<std::size_t>(std::count(text.data(), block.data(), cp1251::kStandIn));
  const std::size_t blockRtf = rtf.size();
  appendBlockAsRtf(rtf, block, std::u32string_view(others).substr(before), settings);
  // A digit right after the selector would join its number, and a space would
  // end the word and vanish: only then does the word get its own delimiter.
  if (blockRtf < rtf.size() && (rtf[blockRtf] == ' ' || (rtf[blockRtf] >= '0' && rtf[blockRtf] <= '9'))) {
    rtf.insert(blockRtf, 1, ' ');
  }
  rtf += "}";
  return result;
}

}  // namespace phonepage
