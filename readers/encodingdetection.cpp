#include "encodingdetection.h"

#include "encodingnames.h"
#include "plaintextpieces.h"
#include "textdecoding.h"

#include <enca.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

namespace readers {
namespace {

using codec::TextEncoding;

std::optional<TextEncoding> byByteOrderMark(std::string_view bytes) {
  for (const TextEncoding e : {TextEncoding::Utf8, TextEncoding::Utf16Le, TextEncoding::Utf16Be})
    if (bytes.starts_with(codec::byteOrderMark(e))) return e;
  return std::nullopt;
}

// The high byte of a UTF-16 unit of Latin text is 0x00, of Cyrillic 0x04; neither is a byte a
// single-byte text has.
bool isHighByteOfText(char c) { return c == '\0' || c == '\x04'; }

// The bytes of a word that are 0 or 4, each as a 1 in its byte: the bytes are read eight at a
// time, since every byte of a text is.
std::uint64_t highBytesOfText(std::uint64_t word) {
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
  // A byte's top bit, set exactly where the byte is zero: no byte's sum carries into the next.
  const auto zeroBytes = [](std::uint64_t w) { return ~(((w & kLow7) + kLow7) | w | kLow7); };
  return (zeroBytes(word) | zeroBytes(word ^ 0x0404040404040404ULL)) >> 7;
}

// The sum of a word's four 16-bit lanes.
std::size_t laneSum(std::uint64_t lanes) {
  return static_cast<std::size_t>((lanes * 0x0001000100010001ULL) >> 48);
}

std::optional<TextEncoding> byHighBytes(std::string_view bytes) {
  const std::size_t units = bytes.size() / 2;
  if (units == 0) return std::nullopt;
  std::size_t evenHigh = 0;
  std::size_t oddHigh = 0;
  std::size_t i = 0;
  // Each byte of `counts` counts its place's high bytes, for up to 255 words at a time; in a
  // word read in the machine's order, a unit's first byte comes first or last.
  constexpr std::uint64_t kLanes = 0x00FF00FF00FF00FFULL;
  constexpr bool kLittle = std::endian::native == std::endian::little;
  while (2 * i + 8 <= 2 * units) {
    std::uint64_t counts = 0;
    for (int words = 0; words < 255 && 2 * i + 8 <= 2 * units; ++words, i += 4) {
      std::uint64_t word;
      std::memcpy(&word, bytes.data() + 2 * i, sizeof word);
      counts += highBytesOfText(word);
    }
    evenHigh += laneSum(kLittle ? counts & kLanes : (counts >> 8) & kLanes);
    oddHigh += laneSum(kLittle ? (counts >> 8) & kLanes : counts & kLanes);
  }
  for (; i < units; ++i) {
    evenHigh += isHighByteOfText(bytes[2 * i]);
    oddHigh += isHighByteOfText(bytes[2 * i + 1]);
  }
  // Three units in four with a text's high byte, and hardly any such byte on the other side.
  if (oddHigh * 4 >= units * 3 && evenHigh * 4 < units) return TextEncoding::Utf16Le;
  if (evenHigh * 4 >= units * 3 && oddHigh * 4 < units) return TextEncoding::Utf16Be;
  return std::nullopt;
}

constexpr std::array kCodePages = {TextEncoding::Windows1251, TextEncoding::Koi8R, TextEncoding::Cp866,
                                   TextEncoding::Iso8859_5, TextEncoding::MacCyrillic};

std::optional<TextEncoding> byEnca(std::string_view bytes) {
  // Tuned for short texts: a single line must be enough to decide on.
  EncaAnalyser analyser = enca_analyser_alloc("ru");
  if (analyser == nullptr) return std::nullopt;
  enca_set_threshold(analyser, 1.0);
  enca_set_multibyte(analyser, 0);
  enca_set_ambiguity(analyser, 1);
  enca_set_garbage_test(analyser, 0);
  enca_set_termination_strictness(analyser, 0);
  enca_set_significant(analyser, 1);
  const EncaEncoding found =
      enca_analyse_const(analyser, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  enca_analyser_free(analyser);
  const char* name = enca_charset_name(found.charset, ENCA_NAME_STYLE_ICONV);
  if (name == nullptr) return std::nullopt;
  const std::string_view told(name);
  if (told == "CP1125") return TextEncoding::Cp866;  // the Ukrainian DOS page, Cyrillic where CP866 has it
  if (const auto known = codec::parseEncodingName(told); known && codec::isSingleByte(*known)) return known;
  return std::nullopt;
}

// The letters of Russian, Ukrainian and Belarusian; the Serbian and Macedonian ones that
// Windows-1251 keeps where other pages have capitals are rare in the texts read here.
bool isUpperCyrillic(char16_t ch) {
  return (ch >= 0x0410 && ch < 0x0430) || ch == 0x0401 || ch == 0x0404 || ch == 0x0406 || ch == 0x0407 ||
         ch == 0x040E || ch == 0x0490;
}
bool isLowerCyrillic(char16_t ch) {
  return (ch >= 0x0430 && ch < 0x0450) || ch == 0x0451 || ch == 0x0454 || ch == 0x0456 || ch == 0x0457 ||
         ch == 0x045E || ch == 0x0491;
}

// How well a page reads the bytes: a point for each byte above ASCII it reads as a Cyrillic
// letter, a point off for each capital straight after a small letter, which words do not have.
long letterScore(std::string_view bytes, TextEncoding page) {
  long score = 0;
  char16_t before = 0;
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    const char16_t ch = codec::decodeByte(page, b);
    if (b >= 0x80 && (isUpperCyrillic(ch) || isLowerCyrillic(ch))) ++score;
    if (isUpperCyrillic(ch) && isLowerCyrillic(before)) --score;
    before = ch;
  }
  return score;
}

// KOI8-U is KOI8-R with the Ukrainian letters where KOI8-R has box-drawing signs, which texts
// hardly use: those bytes decide between the two.
bool hasUkrainianKoi8Letters(std::string_view bytes) {
  return bytes.find_first_of("\xA4\xA6\xA7\xAD\xB4\xB6\xB7\xBD") != std::string_view::npos;
}

// The page that reads the most letters, Windows-1251 on a tie.
TextEncoding byLetters(std::string_view bytes) {
  TextEncoding page = TextEncoding::Windows1251;
  long best = letterScore(bytes, page);
  for (const TextEncoding other : kCodePages) {
    if (const long score = letterScore(bytes, other); score > best) best = score, page = other;
  }
  return page;
}

TextEncoding byCodePage(std::string_view whole) {
  // The code page shows in the first pages of a text as well as in all of it, and a long book
  // opens without the wait.
  constexpr std::size_t kSample = 64 * 1024;
  const std::string_view bytes = whole.substr(0, kSample);
  const auto told = byEnca(bytes);
  // enca is taken at its word unless Windows-1251 reads more of the bytes as letters.
  TextEncoding page = told && (*told == TextEncoding::Windows1251 ||
                               letterScore(bytes, *told) >= letterScore(bytes, TextEncoding::Windows1251))
                          ? *told
                          : byLetters(bytes);
  if (page == TextEncoding::Koi8R || page == TextEncoding::Koi8U)
    page = hasUkrainianKoi8Letters(bytes) ? TextEncoding::Koi8U : TextEncoding::Koi8R;
  return page;
}

}  // namespace

TextEncoding detectEncoding(std::string_view bytes) {
  if (const auto marked = byByteOrderMark(bytes)) return *marked;
  if (const auto wide = byHighBytes(bytes)) return *wide;
  if (looksLikeUtf8(bytes, piecesFor(bytes.size()))) return TextEncoding::Utf8;
  if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return TextEncoding::Windows1251;
  return byCodePage(bytes);
}

}  // namespace readers
