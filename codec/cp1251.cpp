#include "cp1251.h"

#include "cyrillictables.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace codec::cp1251 {
namespace {

// Reverse map for the part of the BMP that the import can produce.
struct ReverseTable {
  std::array<unsigned char, 0x10000> byte{};
  std::array<bool, 0x10000> present{};
  std::array<char, 0x800> importLow{};  // the import's byte for characters below 0x800
  ReverseTable() {
    for (int b = 0xFF; b >= 0x20; --b) {  // lowest byte wins
      char32_t ch = toUnicode(static_cast<unsigned char>(b));
      if (ch == kUnassigned) continue;
      byte[ch] = static_cast<unsigned char>(b);
      present[ch] = true;
    }
    for (char32_t ch = 0; ch < 0x800; ++ch) importLow[ch] = importByte(ch);
  }

  char importByte(char32_t ch) const {
    if (ch < 0x20) return static_cast<char>(ch);
    if (ch < 0x10000 && present[ch]) return static_cast<char>(byte[ch]);
    return kStandIn;
  }
};

const ReverseTable& reverseTable() {
  static const ReverseTable table;
  return table;
}

}  // namespace

char32_t toUnicode(unsigned char byte) {
  return byte < 0x80 ? char32_t{byte} : char32_t{codec::kWindows1251[byte - 0x80]};
}

std::optional<unsigned char> fromUnicode(char32_t ch) {
  if (ch < 0x80) return static_cast<unsigned char>(ch);
  const ReverseTable& rev = reverseTable();
  if (ch < 0x10000 && rev.present[ch]) return rev.byte[ch];
  return std::nullopt;
}

void appendRtfUnicode(std::string& out, char32_t ch) {
  const auto unit = [&out](char32_t u) {
    out += "\\u";
    out += std::to_string(static_cast<std::int16_t>(static_cast<std::uint16_t>(u)));
    out += '?';
  };
  if (ch > 0xFFFF) {
    unit(0xD800 + ((ch - 0x10000) >> 10));
    unit(0xDC00 + ((ch - 0x10000) & 0x3FF));
  } else {
    unit(ch);
  }
}

std::string fromUtf8(std::string_view text) {
  std::string out(text.size(), '\0');  // never more bytes out than in
  out.resize(fromUtf8(text, out.data()));
  return out;
}

namespace {

constexpr std::ptrdiff_t kBlock = 64;

// The length of the plain stretch at p: kBlock bytes, or one less when the
// last byte starts a character that the next block finishes; 0 when the block
// holds anything but ASCII and complete two-byte forms (all of Cyrillic).
// Eight bytes at a time: in each byte only bit 7 of these masks counts, and
// shifting the word left brings bits 6 and 5 of the same byte to bit 7.
std::ptrdiff_t plainBlock(const unsigned char* p) {
  constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
  std::uint64_t bad = 0;
  std::uint64_t carriedLead = 0;  // a lead in the last byte of the word before
  for (std::ptrdiff_t at = 0; at < kBlock; at += 8) {
    std::uint64_t w;
    std::memcpy(&w, p + at, 8);
    const std::uint64_t continuation = w & ~(w << 1) & kHigh;      // 10xxxxxx
    const std::uint64_t lead = w & (w << 1) & ~(w << 2) & kHigh;   // 110xxxxx
    const std::uint64_t longer = w & (w << 1) & (w << 2) & kHigh;  // 111xxxxx
    const std::uint64_t leadBefore = (lead << 8) | carriedLead;
    bad |= longer | (continuation ^ leadBefore);
    carriedLead = lead >> 56;
  }
  if (bad != 0) return 0;
  return kBlock - static_cast<std::ptrdiff_t>(carriedLead != 0);
}

// Per first byte of a plain stretch: its own bits of the character, the mask
// for the next byte's bits (0 for ASCII), and whether it starts a character.
struct LeadBits {
  std::array<std::uint16_t, 256> high{};
  std::array<std::uint8_t, 256> nextMask{};
  std::array<std::uint8_t, 256> starts{};
  LeadBits() {
    for (unsigned b = 0; b < 256; ++b) {
      high[b] = static_cast<std::uint16_t>(b < 0x80 ? b : (b & 0x1F) << 6);
      nextMask[b] = static_cast<std::uint8_t>(b < 0x80 ? 0 : 0x3F);
      starts[b] = static_cast<std::uint8_t>((b & 0xC0) != 0x80);
    }
  }
};

// Decodes a plain stretch. Every byte writes its character at dst, and only a
// byte that starts a character moves dst on, so no step waits for the length
// of the one before it. Reads one byte past the stretch.
char* decodePlainBlock(const unsigned char* p, std::ptrdiff_t length, char* dst,
                       const std::array<char, 0x800>& importLow) {
  static const LeadBits bits;
  unsigned b = p[0];
  for (std::ptrdiff_t i = 0; i < length; ++i) {
    const unsigned next = p[i + 1];
    *dst = importLow[bits.high[b] | (next & bits.nextMask[b])];
    dst += bits.starts[b];
    b = next;
  }
  return dst;
}

}  // namespace

std::size_t fromUtf8(std::string_view text, char* out, std::u32string* others) {
  const ReverseTable& rev = reverseTable();
  char* dst = out;
  const auto complete = [&](char32_t ch) {
    const char byte = rev.importByte(ch);
    *dst++ = byte;
    if (byte == kStandIn && others != nullptr)
      others->push_back(ch >= 0xD800 && ch < 0xE000 ? U'\uFFFD' : ch);
  };
  int pending = 0;    // continuation bytes still expected
  bool wide = false;  // a five- or six-byte form, which keeps only 16 bits
  std::uint32_t value = 0;
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* const end = p + text.size();
  while (p < end) {
    if (pending == 0 && end - p > kBlock) {
      __builtin_prefetch(p + 512);  // the blocks ahead, before their bytes are waited on
      const std::ptrdiff_t length = plainBlock(p);
      if (length > 0) {
        char* const decoded = decodePlainBlock(p, length, dst, rev.importLow);
        // A character the code page lacks takes the slow way, which notes its code point.
        if (std::memchr(dst, kStandIn, static_cast<std::size_t>(decoded - dst)) == nullptr) {
          dst = decoded;
          p += length;
          continue;
        }
      }
    }
    const auto* const stop = end - p > kBlock ? p + kBlock : end;
    while (p < stop) {
      const unsigned b = *p++;
      if (pending == 0) {
        wide = false;
        if (b < 0xC0 || b >= 0xFE) {
          complete(b);
        } else if (b < 0xE0) {
          pending = 1, value = b & 0x1F;
        } else if (b < 0xF0) {
          pending = 2, value = b & 0x0F;
        } else if (b < 0xF8) {
          pending = 3, value = b & 0x07;
        } else if (b < 0xFC) {
          pending = 4, value = b & 0x03, wide = true;
        } else {
          pending = 5, value = b & 0x01, wide = true;
        }
      } else if (b >= 0x80 && b < 0xC0) {
        value = (value << 6) | (b & 0x3F);
        if (--pending == 0) complete(wide || value > 0x10FFFF ? value & 0xFFFF : value);
      }
      // Any other byte inside a sequence is skipped; the count stays.
    }
  }
  return static_cast<std::size_t>(dst - out);
}

}  // namespace codec::cp1251
