#pragma once

#include <cstdint>
#include <array>
#include <optional>
#include <string_view>

namespace rtf {

/// One control word as met in the input: "\fs24 " is {"fs", 24, true}.
struct ControlWord {
  std::string_view name;                  // the letters only
  std::optional<std::int32_t> parameter;  // saturated to the 32-bit range
  bool spaceConsumed = false;             // a delimiting space followed and was eaten
};

/// Receives the tokens of an RTF byte stream, in order.
class RtfListener {
public:
  virtual ~RtfListener() = default;
  virtual void groupOpen() = 0;
  virtual void groupClose() = 0;
  virtual void controlWord(const ControlWord& word) = 0;
  /// A backslash and one non-letter: '\\', '{', '}', '~', '-', '_', '*', ...
  /// A backslash before a line end is reported as '\n'.
  virtual void controlSymbol(char symbol) = 0;
  /// "\'hh": one byte in the current code page.
  virtual void hexByte(unsigned char byte) = 0;
  /// Escapes "\'hh" that follow one another, as their bytes: the same as a hexByte for each.
  virtual void hexBytes(std::string_view bytes) {
    for (const char b : bytes) hexByte(static_cast<unsigned char>(b));
  }
  /// Plain bytes; never holds CR, LF or zero bytes, which RTF text ignores.
  virtual void text(std::string_view bytes) = 0;
  /// The payload of "\binN"; the "\bin" word itself is reported first.
  virtual void binary(std::string_view payload) = 0;
  /// "\'" without two hex digits after it; the digits there were came as a hexByte.
  virtual void invalidHex() {}
  /// The bytes end inside a token: a lone backslash, or "\binN" with fewer bytes left.
  virtual void cutShort() {}
  /// Offered the rest of the input where plain text or an escape begins: a listener that takes
  /// text as it comes may take a stretch of plain bytes, whole "\'hh" escapes and the CR, LF
  /// and zero bytes among them at once, as the text() and hexBytes() of them would, and says
  /// how many bytes it took; 0 has the tokens come one by one.
  virtual std::size_t textStretch(std::string_view rest) {
    (void)rest;
    return 0;
  }
};

/// Turns RTF bytes into tokens for a listener, in one flat pass.
class RtfTokenizer {
public:
  explicit RtfTokenizer(RtfListener& listener) : listener_(listener) {}

  /// Reports every token of the bytes. Any input is taken: a lone backslash
  /// at the end is dropped, "\binN" takes at most what is left, numbers
  /// saturate instead of overflowing.
  void tokenize(std::string_view bytes);

  /// Parameters beyond this (or below its negative) stop at it; "\binN"
  /// never takes more than the bytes that are left, so no length allocates.
  static constexpr std::int32_t kMaxParameter = 2147483647;

private:
  bool offerStretch();  // whether the listener took a stretch of text
  void backslash();
  void controlWord();
  void hexEscape();
  void hexRun();
  void plainText();

  RtfListener& listener_;
  std::string_view in_;
  std::size_t pos_ = 0;
  std::array<char, 1024> run_;  // the bytes of the escapes of a run, passed on when it fills
};

}  // namespace rtf
