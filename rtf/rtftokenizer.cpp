#include "rtftokenizer.h"

#include "hexdigits.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

namespace rtf {
namespace {

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexValue(char c) { return hexdigits::kValue[static_cast<unsigned char>(c)]; }

// A backslash and an apostrophe as the two bytes stand in memory.
constexpr std::uint16_t kEscapeOpening = std::endian::native == std::endian::little
                                             ? std::uint16_t{'\\' | '\'' << 8}
                                             : std::uint16_t{'\\' << 8 | '\''};

}  // namespace

void RtfTokenizer::tokenize(std::string_view bytes) {
  in_ = bytes;
  pos_ = 0;
  while (pos_ < in_.size()) {
    const char c = in_[pos_];
    switch (c) {
      case '{':
        ++pos_;
        listener_.groupOpen();
        break;
      case '}':
        ++pos_;
        listener_.groupClose();
        break;
      case '\\':
        if (pos_ + 1 < in_.size() && in_[pos_ + 1] == '\'' && offerStretch()) break;
        ++pos_;
        backslash();
        break;
      case '\r':
      case '\n':
      case '\0': ++pos_; break;
      default:
        if (!offerStretch()) plainText();
        break;
    }
  }
}

bool RtfTokenizer::offerStretch() {
  const std::size_t taken = listener_.textStretch(in_.substr(pos_));
  pos_ += taken;
  return taken > 0;
}

void RtfTokenizer::backslash() {
  if (pos_ >= in_.size()) {
    listener_.cutShort();
    return;
  }
  const char c = in_[pos_];
  if (isLetter(c)) {
    controlWord();
  } else if (c == '\'') {
    --pos_;
    hexRun();
  } else {
    ++pos_;
    listener_.controlSymbol(c == '\r' ? '\n' : c);
  }
}

void RtfTokenizer::controlWord() {
  const std::size_t start = pos_;
  while (pos_ < in_.size() && isLetter(in_[pos_])) ++pos_;
  ControlWord word;
  word.name = in_.substr(start, pos_ - start);

  bool negative = false;
  // A minus without a digit after it is text: "\b-x" is the word b, then "-x".
  if (pos_ + 1 < in_.size() && in_[pos_] == '-' && isDigit(in_[pos_ + 1])) {
    negative = true;
    ++pos_;
  }
  if (pos_ < in_.size() && isDigit(in_[pos_])) {
    // Every digit belongs to the word; the value stops growing at the limit.
    constexpr std::int64_t kLimit = kMaxParameter;
    std::int64_t value = 0;
    while (pos_ < in_.size() && isDigit(in_[pos_])) {
      // Testing before multiplying keeps the value far from overflow, however many digits follow.
      if (value <= kLimit) value = value * 10 + (in_[pos_] - '0');
      ++pos_;
    }
    if (value > kLimit) value = kLimit;
    word.parameter = static_cast<std::int32_t>(negative ? -value : value);
  }
  // Only one space belongs to the word; a second one is text.
  if (pos_ < in_.size() && in_[pos_] == ' ') {
    word.spaceConsumed = true;
    ++pos_;
  }
  listener_.controlWord(word);

  if (word.name == "bin" && word.parameter) {
    const std::size_t left = in_.size() - pos_;
    const std::size_t wanted = *word.parameter > 0 ? static_cast<std::size_t>(*word.parameter) : 0;
    // Braces and backslashes in the payload are plain data. A length beyond the input is cut to
    // what is left and reported.
    const std::size_t length = wanted < left ? wanted : left;
    if (wanted > left) listener_.cutShort();
    listener_.binary(in_.substr(pos_, length));
    pos_ += length;
  }
}

void RtfTokenizer::hexEscape() {
  // A malformed escape takes the hex digits it has; none means no byte.
  int value = 0;
  int digits = 0;
  while (digits < 2 && pos_ < in_.size() && hexValue(in_[pos_]) >= 0) {
    value = value * 16 + hexValue(in_[pos_]);
    ++pos_;
    ++digits;
  }
  // "\'4z" gives byte 0x04 and is also reported as invalid; the z stays as text.
  if (digits > 0) listener_.hexByte(static_cast<unsigned char>(value));
  if (digits < 2) listener_.invalidHex();
}

// Text in a code page beyond ASCII is mostly escapes one after another: a run of whole ones
// goes to the listener at once, and a malformed one is taken on its own after it.
void RtfTokenizer::hexRun() {
  const char* const start = in_.data() + pos_;
  const char* const end = in_.data() + in_.size();
  const char* at = start;
  char* const first = run_.data();
  char* out = first;
  char* const full = first + run_.size();
  while (end - at >= 4) {
    // The backslash and apostrophe compared as one pair of bytes, the digits as one look-up
    // each whose sign says whether both are digits.
    std::uint16_t opening;
    std::memcpy(&opening, at, sizeof opening);
    if (opening != kEscapeOpening) break;
    const int value = hexdigits::escapedByte(at[2], at[3]);
    if (value < 0) break;
    *out++ = static_cast<char>(value);
    at += 4;
    if (out == full) {
      listener_.hexBytes(std::string_view(first, run_.size()));
      out = first;
    }
  }
  pos_ = static_cast<std::size_t>(at - in_.data());
  if (out != first) listener_.hexBytes(std::string_view(first, static_cast<std::size_t>(out - first)));
  if (at == start) {
    pos_ += 2;  // the backslash and apostrophe of an escape without two hex digits
    hexEscape();
  }
}

void RtfTokenizer::plainText() {
  // Most of a file is plain text: one look-up per byte finds where it stops.
  static constexpr std::array<bool, 256> stops = [] {
    std::array<bool, 256> t{};
    // These must match the cases in tokenize(). A stop without a case there would yield empty text
    // forever, and a case missing here would be swallowed as text.
    for (const unsigned char c : {'{', '}', '\\', '\r', '\n', '\0'}) t[c] = true;
    return t;
  }();
  const std::size_t start = pos_;
  while (pos_ < in_.size() && !stops[static_cast<unsigned char>(in_[pos_])]) ++pos_;
  listener_.text(in_.substr(start, pos_ - start));
}

}  // namespace rtf
