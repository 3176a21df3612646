#include "blocklistener.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

namespace phonepage {
namespace {

struct Tag {
  std::u16string_view text;
  BlockTag tag;
  PageSize size;
};

constexpr std::array<Tag, 7> kTags = {{
    {u"<b>", BlockTag::Bold, PageSize::Medium},
    {u"</b>", BlockTag::BoldEnd, PageSize::Medium},
    {u"<u>", BlockTag::Underline, PageSize::Medium},
    {u"</u>", BlockTag::UnderlineEnd, PageSize::Medium},
    {u"<big>", BlockTag::Size, PageSize::Large},
    {u"<small>", BlockTag::Size, PageSize::Small},
    {u"</big></small>", BlockTag::Size, PageSize::Medium},
}};

// A character that an entity stands for, and the entity's length.
struct Entity {
  char32_t ch;
  std::size_t length;
};

// The value of a digit in the given base (10 or 16, hex in either case), -1 otherwise.
int digitValue(char16_t c, int base) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (base == 16 && c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (base == 16 && c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// "&#N;", "&#xH;" or "&#XH;" at `at`: one to seven digits, leading zeros
// included, for a tab or a character from U+0020 up that is no surrogate.
// The value is the code point itself, also from 128 to 159.
std::optional<Entity> numericEntityAt(std::u16string_view block, std::size_t at) {
  constexpr std::size_t kMostDigits = 7;
  std::size_t i = at + 2;
  int base = 10;
  if (i < block.size() && (block[i] == u'x' || block[i] == u'X')) {
    base = 16;
    ++i;
  }
  const std::size_t firstDigit = i;
  char32_t value = 0;
  for (int d; i < block.size() && i - firstDigit < kMostDigits && (d = digitValue(block[i], base)) >= 0;
       ++i) {
    value = value * static_cast<char32_t>(base) + static_cast<char32_t>(d);
  }
  if (i == firstDigit || i >= block.size() || block[i] != u';') return std::nullopt;
  const bool character =
      (value >= 0x20 && value <= 0x10FFFF && (value < 0xD800 || value > 0xDFFF)) || value == '\t';
  if (!character) return std::nullopt;
  return Entity{value, i + 1 - at};
}

// The entity that the "&" at `at` begins, as browsers read the few a page
// needs; nullopt when the "&" is text as written (older pages carry it so).
std::optional<Entity> entityAt(std::u16string_view block, std::size_t at) {
  static constexpr std::pair<std::u16string_view, char32_t> kNamed[] = {
      {u"&lt;", U'<'},   {u"&gt;", U'>'},    {u"&amp;", U'&'},
      {u"&quot;", U'"'}, {u"&apos;", U'\''}, {u"&nbsp;", U'\u00A0'},
  };
  if (at + 1 < block.size() && block[at + 1] == u'#') return numericEntityAt(block, at);
  for (const auto& [name, ch] : kNamed) {
    if (block.substr(at, name.size()) == name) return Entity{ch, name.size()};
  }
  return std::nullopt;
}

bool isLowerHex(char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'); }

unsigned hexValue(char16_t c) { return c <= u'9' ? c - u'0' : c - u'a' + 10; }

bool isSpecial(char16_t c) { return c == u'<' || c == u'&' || c == u'\r' || c == u'\n' || c == u'\\'; }

// The first unit at or after `at` that is special. Eight units are looked at together: the
// specials are rare, and a unit-wise loop would cost more than the rest of the import.
std::size_t nextSpecial(std::u16string_view block, std::size_t at) {
  using Units = unsigned short __attribute__((vector_size(16)));
  while (block.size() - at >= 8) {
    Units x;
    std::memcpy(&x, block.data() + at, sizeof x);
    const auto unit = [](char16_t c) { return static_cast<unsigned short>(c); };
    const auto hit = (x == unit(u'<')) | (x == unit(u'&')) | (x == unit(u'\r')) | (x == unit(u'\n')) |
                     (x == unit(u'\\'));
    std::uint64_t halves[2];
    std::memcpy(halves, &hit, sizeof halves);
    if ((halves[0] | halves[1]) != 0) break;
    at += 8;
  }
  while (at < block.size() && !isSpecial(block[at])) ++at;
  return at;
}

// The part of the block at `at`, a special character, handed to the listener; returns its length.
std::size_t scanSpecial(std::u16string_view block, std::size_t at, BlockListener& listener) {
  switch (block[at]) {
    case u'<':
      for (const Tag& tag : kTags) {
        if (block.substr(at, tag.text.size()) == tag.text) {
          listener.tag(tag.tag, tag.size);
          return tag.text.size();
        }
      }
      break;
    case u'&':
      // What an entity stands for is text, never part of a tag or an escape.
      if (const std::optional<Entity> entity = entityAt(block, at)) {
        listener.entity(entity->ch);
        return entity->length;
      }
      break;
    case u'\r':
    case u'\n':
      // CR LF is one line end; a lone CR or LF is one as well.
      listener.lineEnd();
      return block[at] == u'\r' && at + 1 < block.size() && block[at + 1] == u'\n' ? 2 : 1;
    default:
      // "\'" and two lower-case hex digits: the escape older pages carry for ё.
      if (at + 3 < block.size() && block[at + 1] == u'\'' && isLowerHex(block[at + 2]) &&
          isLowerHex(block[at + 3])) {
        listener.escapedByte(
            static_cast<unsigned char>(hexValue(block[at + 2]) * 16 + hexValue(block[at + 3])));
        return 4;
      }
      break;
  }
  listener.text(block.substr(at, 1));
  return 1;
}

}  // namespace

void scanBlock(std::u16string_view block, BlockListener& listener) {
  std::size_t copied = 0;
  for (std::size_t at = nextSpecial(block, 0); at < block.size(); at = nextSpecial(block, copied)) {
    if (copied < at) listener.text(block.substr(copied, at - copied));
    copied = at + scanSpecial(block, at, listener);
  }
  if (copied < block.size()) listener.text(block.substr(copied));
}

}  // namespace phonepage
