/*
 * Decodes UTF-8 bytes to UTF-16 in one forward pass that has no failure result. While no sequence
 * is open, two shortcuts take eight ASCII bytes or a complete two-byte form; the rest goes byte by
 * byte through a state held in pending, value and wide, and putCharacter turns each finished value
 * into units.
 */
#include "lenientutf8.h"

#include <cstdint>
#include <cstring>

namespace phonepage {
namespace {

// Expects ch up to 0x10FFFF, so that the high half stays below 0xDC00: 0x1F600 gives 0xD83D,
// 0xDE00.
char16_t* putCharacter(char16_t* out, std::uint32_t ch) {
  if (ch >= 0xD800 && ch < 0xE000) {
    *out++ = u'\uFFFD';
  } else if (ch >= 0x10000) {
    *out++ = static_cast<char16_t>(0xD800 + ((ch - 0x10000) >> 10));
    *out++ = static_cast<char16_t>(0xDC00 + ((ch - 0x10000) & 0x3FF));
  } else {
    *out++ = static_cast<char16_t>(ch);
  }
  return out;
}

bool isContinuation(unsigned b) { return b >= 0x80 && b < 0xC0; }

}  // namespace

std::u16string lenientUtf16(std::string_view bytes) {
  // Never more units than bytes: only a four-byte form gives two.
  std::u16string text(bytes.size(), u'\0');
  char16_t* out = text.data();
  int pending = 0;    // continuation bytes still expected
  bool wide = false;  // a five- or six-byte form, which keeps only 16 bits
  std::uint32_t value = 0;
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = p + bytes.size();
  while (p < end) {
    if (pending == 0) {
      // Eight bytes of ASCII at a time, and a two-byte form (all of Cyrillic) at once.
      if (end - p >= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, sizeof word);
        if ((word & 0x8080808080808080ULL) == 0) {
          for (int i = 0; i < 8; ++i) out[i] = static_cast<char16_t>(p[i]);
          out += 8;
          p += 8;
          continue;
        }
      }
      // At most 0x7FF, so no surrogate check is needed: 0xD0 0x96 gives 0x416.
      if (p[0] >= 0xC0 && p[0] < 0xE0 && end - p >= 2 && isContinuation(p[1])) {
        *out++ = static_cast<char16_t>(((p[0] & 0x1Fu) << 6) | (p[1] & 0x3Fu));
        p += 2;
        continue;
      }
    }
    const unsigned b = *p++;
    if (pending == 0) {
      wide = false;
      if (b < 0xC0 || b >= 0xFE) {
        out = putCharacter(out, b);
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
    } else if (isContinuation(b)) {
      value = (value << 6) | (b & 0x3F);
      // The cut comes before the surrogate check: 0xF4 0x90 0x80 0x80 makes 0x110000, kept as 0.
      if (--pending == 0) out = putCharacter(out, wide || value > 0x10FFFF ? value & 0xFFFF : value);
    }
  }
  // Drops the unused tail, since multi-byte forms give fewer units than bytes.
  text.resize(static_cast<std::size_t>(out - text.data()));
  return text;
}

}  // namespace phonepage
