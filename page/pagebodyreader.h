#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

/// Reads the document part of the editor's RTF, left to right, into the text of a page's block.
namespace phonepage {

/// The page knows bold, underline and three sizes; the reader writes their tags
/// where they change, the text in UTF-8 with "&", "<" and ">" as entities, tabs
/// as eight spaces and paragraph ends as CR LF, and drops every other control
/// word, brace and raw line end.
class PageBodyReader {
public:
  /// `sizes`: the large, medium and small sizes in points.
  explicit PageBodyReader(const std::array<int, 3>& sizes);

  /// Appends the page text of `rtf`, the Windows-1251 RTF after the cut.
  void read(std::string_view rtf, std::string& out);

  /// "\uN" skips at most this many fallback characters after it.
  static constexpr long long kMaxFallback = 65535;

private:
  enum class Size { None, Large, Medium, Small };

  const char* controlWord(const char* p, const char* end);
  const char* controlSymbol(const char* p, const char* end);
  void word(std::string_view name, bool hasNumber, long long number);
  void textByte(unsigned char byte);
  void textRun(const char* from, const char* to);
  void noBreakSpace();
  void tab();
  void typed(char ch);
  void lineEnd();
  void bold(bool on);
  void underline(bool on);
  void size(bool hasNumber, long long halfPoints);
  void unicodeUnit(long long number);
  void tag(std::string_view text);
  bool skipped();
  void put(std::string_view text);
  void putCharacter(char32_t ch);
  void flush();

  int largeHalfPoints_;
  int smallHalfPoints_;
  std::string* out_ = nullptr;
  // Output gathers here and goes to out_ in pieces: most characters are a
  // few bytes, and appending each on its own costs more than converting it.
  static constexpr std::size_t kBufferSize = 4096;
  static constexpr std::size_t kLongestPut = 16;  // "</big></small>", eight spaces, a character
  std::array<char, kBufferSize> buffer_{};
  std::size_t used_ = 0;
  bool bold_ = false;
  bool underline_ = false;
  Size size_ = Size::None;
  long long fallback_ = 1;           // characters after "\uN" that stand in for it
  long long skipLeft_ = 0;           // fallback characters still to skip
  std::uint32_t highSurrogate_ = 0;  // waiting for its low half; 0 when none
};

}  // namespace phonepage
