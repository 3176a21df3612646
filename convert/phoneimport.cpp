#include "phoneimport.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "cp1251.h"
#include "phoneexport.h"

namespace phonepage {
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

std::string_view preformattedBlock(std::string_view text) {
  constexpr std::string_view kOpen = "<pre>";
  const std::size_t open = text.find(kOpen);
  const std::size_t start = open == std::string_view::npos ? 4 : open + kOpen.size();
  const std::size_t end = findText(text, "</pre>");
  if (end == std::string_view::npos || end <= start) return {};
  return text.substr(start, end - start);
}

// Byte by byte: the tags are a few bytes long, and most candidates fail on
// their second byte, long before a library compare would pay off.
bool startsWith(std::string_view text, std::size_t at, std::string_view what) {
  if (text.size() - at < what.size()) return false;
  for (std::size_t i = 0; i < what.size(); ++i) {
    if (text[at + i] != what[i]) return false;
  }
  return true;
}

struct Tag {
  std::string_view from;
  std::string to;
};

// No tag occurs inside another, and no replacement holds "<" or CR, so the
// rows cannot interact and one left-to-right pass gives what applying them
// one after another would.
void appendTagsAsRtf(std::string& out, std::string_view block, const Settings& settings) {
  const std::array<Tag, 8> tags = {{
      {"<b>", "\\b"},
      {"</b>", "\\b0"},
      {"<u>", "\\ul"},
      {"</u>", "\\ulnone"},
      {"<big>", sizeControlWord(settings.ASIZEFONT[0]) + " "},
      {"<small>", sizeControlWord(settings.ASIZEFONT[2]) + " "},
      {"</big></small>", sizeControlWord(settings.ASIZEFONT[1]) + " "},
      {"\r\n", "\\par "},
  }};
  std::size_t pos = 0;
  std::size_t copied = 0;
  std::size_t nextAngle = block.find('<');
  std::size_t nextCr = block.find('\r');
  while (pos < block.size()) {
    // Each search resumes only once passed, so a rare byte is not sought anew each time.
    if (nextAngle != std::string_view::npos && nextAngle < pos) nextAngle = block.find('<', pos);
    if (nextCr != std::string_view::npos && nextCr < pos) nextCr = block.find('\r', pos);
    const std::size_t at = std::min(nextAngle, nextCr);
    if (at == std::string_view::npos) break;
    const Tag* match = nullptr;
    for (const Tag& tag : tags) {
      if (startsWith(block, at, tag.from)) {
        match = &tag;
        break;
      }
    }
    if (match == nullptr) {
      pos = at + 1;
      continue;
    }
    out.append(block.substr(copied, at - copied));
    out.append(match->to);
    pos = copied = at + match->from.size();
  }
  out.append(block.substr(copied));
}

} // namespace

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

std::optional<ImportResult> HTML2RTF(std::string_view pageBytes, const Settings& settings) {
  if (!pageBytes.empty() && pageBytes.back() == kCtrlZ) pageBytes.remove_suffix(1);
  // Decoded into a bare buffer: a string would first fill it with zeros.
  const std::unique_ptr<char[]> buffer(new char[pageBytes.size() + 1]);
  const std::string_view text(buffer.get(), cp1251::fromUtf8(pageBytes, buffer.get()));
  if (findText(text, cp1251::fromUtf8(settings.CNAMEAPP)) == std::string_view::npos) return std::nullopt;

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
  // A digit right after the selector would join its number, and a space would
  // end the word and vanish: only then does the word get its own delimiter.
  if (!block.empty() && (block.front() == ' ' || (block.front() >= '0' && block.front() <= '9'))) rtf += ' ';
  appendTagsAsRtf(rtf, block, settings);
  rtf += "}";
  return result;
}

} // namespace phonepage
