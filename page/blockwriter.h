#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "pagesize.h"
#include "settings.h"
#include "styledtext.h"
#include "utf8.h"

namespace phonepage {

inline constexpr std::string_view kLineEnd = "\r\n";
inline constexpr std::string_view kTabSpaces = "        ";

// The characters a browser would take as markup, and how the page writes them
// so that it shows them as text; empty for every other character.
inline constexpr std::array<std::string_view, 0x80> kEntities = [] {
  std::array<std::string_view, 0x80> entities{};
  entities['&'] = "&amp;";
  entities['<'] = "&lt;";
  entities['>'] = "&gt;";
  return entities;
}();

// The ASCII characters a page holds as they are: neither control characters nor markup.
inline constexpr std::array<bool, 0x80> kPlainAscii = [] {
  std::array<bool, 0x80> plain{};
  for (int c = 0x20; c < 0x80; ++c) plain[c] = kEntities[c].empty();
  return plain;
}();

/// Writes the preformatted block of a page, paragraph by paragraph, straight from the model.
class BlockWriter {
public:
  BlockWriter(std::string& out, const Settings& settings) : out_(out), settings_(settings) {}

  void paragraph(const doc::Paragraph& paragraph) {
    for (const doc::Run& r : paragraph.runs) run(r);
    lineEnd();
  }

  void finish() { flush(); }

private:
  // A format takes effect right before the first character of its run that shows (a line
  // break does not), as the tags that differ from the ones in force: size, bold, underline.
  void run(const doc::Run& r) {
    const doc::CharFormat* wanted = &r.format;
    const char16_t* ch = r.text.data();
    const char16_t* const end = ch + r.text.size();
    while (ch != end) {
      if (wanted == nullptr && highSurrogate_ == 0) {
        ch = plainCharacters(ch, end);
        if (ch == end) break;
      }
      const char16_t c = *ch++;
      if (c < 0x20) {
        if (c != u'\t') continue;  // control characters show nothing
      } else if (c == u'\u2028') {
        lineEnd();
        continue;
      }
      if (wanted != nullptr) {
        apply(*wanted);
        wanted = nullptr;
      }
      character(c);
    }
  }

  // Letters of one or two UTF-8 bytes without markup, most of any text, straight into the
  // buffer through a pointer of its own; stops at the first character that needs more.
  const char16_t* plainCharacters(const char16_t* ch, const char16_t* const end) {
    while (ch != end) {
      // As many characters as the buffer's room holds at two bytes each, with no check of the
      // room per character.
      if (buffer_.size() - used_ < 2 * kChunk) flush();
      char* out = buffer_.data() + used_;
      const char16_t* const stop = ch + std::min<std::size_t>(kChunk, static_cast<std::size_t>(end - ch));
      for (; ch != stop; ++ch) {
        if (stop - ch >= 4 && fourOfTwoBytes(ch, out)) {
          ch += 3;
          out += 8;
          continue;
        }
        const char16_t c = *ch;
        if (c >= 0x80 && c < 0x800) {
          out[0] = static_cast<char>(0xC0 | (c >> 6));
          out[1] = static_cast<char>(0x80 | (c & 0x3F));
          out += 2;
        } else if (c < 0x80 && kPlainAscii[c]) {
          *out++ = static_cast<char>(c);
        } else {
          break;
        }
      }
      used_ = static_cast<std::size_t>(out - buffer_.data());
      if (ch != stop) break;
    }
    return ch;
  }

  // Four characters from U+0080 to U+07FF, Cyrillic words, written at once as their eight
  // bytes; false, with nothing written, when any of them is another.
  static bool fourOfTwoBytes(const char16_t* ch, char* out) {
    if constexpr (std::endian::native != std::endian::little) return false;
    std::uint64_t four;
    std::memcpy(&four, ch, sizeof four);
    // None has a bit above the eleventh, and each carries into its top bit when 0x7F80 is added.
    constexpr std::uint64_t kTops = 0x8000800080008000;
    if ((four & 0xF800F800F800F800) != 0 || ((four + 0x7F807F807F807F80) & kTops) != kTops) return false;
    // Each as its lead byte 110xxxxx and its continuation byte 10xxxxxx, in memory order.
    const std::uint64_t bytes =
        ((four >> 6) & 0x001F001F001F001F) | ((four & 0x003F003F003F003F) << 8) | 0x80C080C080C080C0;
    std::memcpy(out, &bytes, sizeof bytes);
    return true;
  }

  void character(char16_t ch) {
    room();
    char* const dst = buffer_.data() + used_;
    if (ch < 0x80) {
      highSurrogate_ = 0;
      if (ch == u'\t') {
        std::memcpy(dst, kTabSpaces.data(), kTabSpaces.size());
        used_ += kTabSpaces.size();
      } else if (const std::string_view entity = kEntities[ch]; !entity.empty()) {
        std::memcpy(dst, entity.data(), entity.size());
        used_ += entity.size();
      } else {
        *dst = static_cast<char>(ch);
        ++used_;
      }
    } else if (ch < 0x800) {  // all of Cyrillic, on its own path: a page is mostly that
      highSurrogate_ = 0;
      used_ += static_cast<std::size_t>(codec::putUtf8(dst, ch) - dst);
    } else if (ch < 0xD800 || ch >= 0xE000) {
      highSurrogate_ = 0;
      used_ += static_cast<std::size_t>(codec::putUtf8(dst, ch) - dst);
    } else if (ch < 0xDC00) {
      highSurrogate_ = ch;  // waits for its low half
    } else if (highSurrogate_ != 0) {
      const char32_t joined = 0x10000 + ((char32_t{highSurrogate_} - 0xD800) << 10) + (ch - 0xDC00u);
      used_ += static_cast<std::size_t>(codec::putUtf8(dst, joined) - dst);
      highSurrogate_ = 0;
    }
    // A low half without its high half is no character.
  }

  // A browser drops the line end that directly follows "<pre>"; one more keeps the document's own.
  void lineEnd() {
    if (atStart_) put(kLineEnd);
    put(kLineEnd);
  }

  void apply(const doc::CharFormat& format) {
    const PageSize size = pageSizeOf(format.halfPoints, settings_);
    if (size != size_) {
      size_ = size;
      put(size == PageSize::Large ? "<big>" : size == PageSize::Small ? "<small>" : "</big></small>");
    }
    if (format.bold != bold_) {
      bold_ = format.bold;
      put(bold_ ? "<b>" : "</b>");
    }
    if (format.underline != underline_) {
      underline_ = format.underline;
      put(underline_ ? "<u>" : "</u>");
    }
  }

  // Text and tags alike part the halves of a surrogate pair.
  void put(std::string_view text) {
    room();
    std::memcpy(buffer_.data() + used_, text.data(), text.size());
    used_ += text.size();
    highSurrogate_ = 0;
  }

  void room() {
    atStart_ = false;
    if (used_ + kLongestPut > buffer_.size()) flush();
  }

  void flush() {
    out_.append(buffer_.data(), used_);
    used_ = 0;
  }

  std::string& out_;
  const Settings& settings_;
  // Output gathers here and goes to out_ in pieces: most characters are a few bytes, and
  // appending each on its own costs more than converting it.
  static constexpr std::size_t kBufferSize = 4096;
  static constexpr std::size_t kLongestPut = 16;  // "</big></small>", eight spaces, a character
  static constexpr std::size_t kChunk = 1024;     // characters of a plain stretch per check of the room
  std::array<char, kBufferSize> buffer_{};
  std::size_t used_ = 0;
  bool atStart_ = true;
  std::optional<PageSize> size_;  // none yet: the first character always gets a size tag
  bool bold_ = false;
  bool underline_ = false;
  char16_t highSurrogate_ = 0;  // waiting for its low half; 0 when none
};

}  // namespace phonepage
