#include "pagebodyreader.h"

#include <algorithm>

#include "cp1251.h"

namespace phonepage {
namespace {

constexpr std::string_view kTabSpaces = "        ";
constexpr std::string_view kLineEnd = "\r\n";
constexpr long long kNumberCap = 1'000'000'000'000LL;  // far beyond any value that matters

// Bytes that are not plain text: the backslash, braces and raw line ends.
constexpr std::array<bool, 256> kSyntax = [] {
  std::array<bool, 256> syntax{};
  syntax['\\'] = syntax['{'] = syntax['}'] = syntax['\r'] = syntax['\n'] = true;
  return syntax;
}();

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Hex digits of either case, -1 for any other byte: a table, because the
// digits of escaped letters follow no pattern a branch could learn.
constexpr std::array<signed char, 256> kHexValue = [] {
  std::array<signed char, 256> value{};
  value.fill(-1);
  for (int c = '0'; c <= '9'; ++c) value[c] = static_cast<signed char>(c - '0');
  for (int c = 'a'; c <= 'f'; ++c) value[c] = static_cast<signed char>(c - 'a' + 10);
  for (int c = 'A'; c <= 'F'; ++c) value[c] = static_cast<signed char>(c - 'A' + 10);
  return value;
}();

int hexValue(char c) { return kHexValue[static_cast<unsigned char>(c)]; }

// The characters a browser would take as markup, and how the page writes them
// so that it shows them as text; empty for every other byte.
constexpr std::array<std::string_view, 256> kEntities = [] {
  std::array<std::string_view, 256> entities{};
  entities['&'] = "&amp;";
  entities['<'] = "&lt;";
  entities['>'] = "&gt;";
  return entities;
}();

}  // namespace

PageBodyReader::PageBodyReader(const std::array<int, 3>& sizes)
    : largeHalfPoints_(sizes[0] * 2), smallHalfPoints_(sizes[2] * 2) {}

void PageBodyReader::read(std::string_view rtf, std::string& out) {
  out_ = &out;
  used_ = 0;
  const char* p = rtf.data();
  const char* const end = p + rtf.size();
  while (p < end) {
    const auto b = static_cast<unsigned char>(*p);
    if (b == '\\' && end - p >= 4 && p[1] == '\'') {
      // Escapes carry most of the editor's text: taken here without a call.
      const int high = hexValue(p[2]);
      const int low = hexValue(p[3]);
      if ((high | low) >= 0) {
        textByte(static_cast<unsigned char>(high * 16 + low));
        p += 4;
        continue;
      }
    }
    if (!kSyntax[b]) {
      const char* run = p + 1;
      while (run < end && !kSyntax[static_cast<unsigned char>(*run)]) ++run;
      textRun(p, run);
      p = run;
    } else if (b == '\\') {
      p = p + 1 < end && isLetter(p[1]) ? controlWord(p + 1, end) : controlSymbol(p + 1, end);
    } else {
      ++p;  // braces and the file's own line breaks show nothing
    }
  }
  flush();
  out_ = nullptr;
}

void PageBodyReader::put(std::string_view text) {
  if (used_ + kLongestPut > buffer_.size()) flush();
  std::copy(text.begin(), text.end(), buffer_.begin() + static_cast<std::ptrdiff_t>(used_));
  used_ += text.size();
}

void PageBodyReader::putCharacter(char32_t ch) {
  if (ch < kEntities.size() && !kEntities[ch].empty()) {
    put(kEntities[ch]);
    return;
  }
  std::string utf8;
  cp1251::appendUtf8(utf8, ch);
  put(utf8);
}

void PageBodyReader::flush() {
  out_->append(buffer_.data(), used_);
  used_ = 0;
}

// `p` is just past the backslash, at the first letter.
const char* PageBodyReader::controlWord(const char* p, const char* end) {
  const char* const name = p;
  while (p < end && isLetter(*p)) ++p;
  const std::string_view letters(name, static_cast<std::size_t>(p - name));
  bool negative = false;
  if (p + 1 < end && *p == '-' && isDigit(p[1])) {
    negative = true;
    ++p;
  }
  const bool hasNumber = p < end && isDigit(*p);
  long long number = 0;
  for (; p < end && isDigit(*p); ++p) number = std::min(number * 10 + (*p - '0'), kNumberCap);
  if (p < end && *p == ' ') ++p;  // the delimiter belongs to the word
  word(letters, hasNumber, negative ? -number : number);
  return p;
}

// `p` is just past the backslash, at a byte that is not a letter (or the end).
const char* PageBodyReader::controlSymbol(const char* p, const char* end) {
  if (p == end) return p;
  switch (*p) {
    case '\'': {
      const int high = p + 1 < end ? hexValue(p[1]) : -1;
      const int low = p + 2 < end ? hexValue(p[2]) : -1;
      if (high < 0 || low < 0) return p + 1;
      textByte(static_cast<unsigned char>(high * 16 + low));
      return p + 3;
    }
    case '\\':
    case '{':
    case '}': typed(*p); break;
    case '~': noBreakSpace(); break;
    case '\r':
    case '\n': lineEnd(); break;
    default: break;
  }
  return p + 1;
}

void PageBodyReader::word(std::string_view name, bool hasNumber, long long number) {
  const bool on = !hasNumber || number != 0;
  if (name == "b") {
    bold(on);
  } else if (name == "ul") {
    underline(on);
  } else if (name == "ulnone") {
    underline(false);
  } else if (name == "fs") {
    size(hasNumber, number);
  } else if (name == "tab") {
    tab();
  } else if (name == "par" || name == "line") {
    lineEnd();
  } else if (name == "u") {
    if (hasNumber) unicodeUnit(number);
  } else if (name == "uc") {
    fallback_ = std::clamp(number, 0LL, kMaxFallback);
  }
}

// A character that stands in for the "\uN" before it is counted and dropped.
bool PageBodyReader::skipped() {
  if (skipLeft_ == 0) return false;
  --skipLeft_;
  return true;
}

void PageBodyReader::textByte(unsigned char byte) {
  if (skipped()) return;
  const cp1251::Utf8Forms& forms = cp1251::characterForms();
  if (forms.length[byte] == 0) return;
  highSurrogate_ = 0;
  if (!kEntities[byte].empty()) {
    put(kEntities[byte]);
    return;
  }
  if (used_ + kLongestPut > buffer_.size()) flush();
  std::copy_n(forms.bytes[byte].data(), 4, buffer_.data() + used_);  // whole, then counted
  used_ += forms.length[byte];
}

void PageBodyReader::textRun(const char* from, const char* to) {
  while (from < to && (skipLeft_ > 0 || highSurrogate_ != 0)) textByte(static_cast<unsigned char>(*from++));
  const cp1251::Utf8Forms& forms = cp1251::characterForms();
  for (; from < to; ++from) {
    const auto byte = static_cast<unsigned char>(*from);
    if (!kEntities[byte].empty()) {
      put(kEntities[byte]);
      continue;
    }
    if (used_ + kLongestPut > buffer_.size()) flush();
    std::copy_n(forms.bytes[byte].data(), 4, buffer_.data() + used_);
    used_ += forms.length[byte];
  }
}

void PageBodyReader::typed(char ch) {
  if (skipped()) return;
  highSurrogate_ = 0;
  put(std::string_view(&ch, 1));
}

void PageBodyReader::noBreakSpace() {
  if (skipped()) return;
  highSurrogate_ = 0;
  put("\u00A0");
}

void PageBodyReader::tab() {
  if (skipped()) return;
  highSurrogate_ = 0;
  put(kTabSpaces);
}

void PageBodyReader::lineEnd() {
  highSurrogate_ = 0;
  put(kLineEnd);
}

void PageBodyReader::tag(std::string_view text) {
  highSurrogate_ = 0;
  put(text);
}

void PageBodyReader::bold(bool on) {
  if (bold_ == on) return;
  bold_ = on;
  tag(on ? "<b>" : "</b>");
}

void PageBodyReader::underline(bool on) {
  if (underline_ == on) return;
  underline_ = on;
  tag(on ? "<u>" : "</u>");
}

// A size the page does not know shows at the medium size.
void PageBodyReader::size(bool hasNumber, long long halfPoints) {
  Size wanted = Size::Medium;
  if (hasNumber && halfPoints == largeHalfPoints_) {
    wanted = Size::Large;
  } else if (hasNumber && halfPoints == smallHalfPoints_) {
    wanted = Size::Small;
  }
  if (wanted == size_) return;
  size_ = wanted;
  tag(wanted == Size::Large ? "<big>" : wanted == Size::Small ? "<small>" : "</big></small>");
}

// One UTF-16 unit; the two halves of a character beyond U+FFFF meet here.
void PageBodyReader::unicodeUnit(long long number) {
  if (number < -32768 || number > 65535) return;
  const auto unit = static_cast<std::uint32_t>(number < 0 ? number + 65536 : number);
  if (unit >= 0xD800 && unit < 0xDC00) {
    highSurrogate_ = unit;
  } else if (unit >= 0xDC00 && unit < 0xE000) {
    if (highSurrogate_ != 0) {
      putCharacter(0x10000 + ((highSurrogate_ - 0xD800) << 10) + (unit - 0xDC00));
      highSurrogate_ = 0;
    }
  } else {
    highSurrogate_ = 0;
    putCharacter(unit);
  }
  skipLeft_ = fallback_;
}

}  // namespace phonepage
