#pragma once

#include <array>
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

/// The UTF-8 bytes of each character below U+0800 a page holds as it is, its length in the
// last byte; all zero for control characters and markup, which take the longer way.
inline constexpr std::array<std::array<char, 4>, 0x800> kPlainBytes = [] {
  std::array<std::array<char, 4>, 0x800> table{};
  for (unsigned c = 0x20; c < 0x80; ++c) {
    if (kPlainAscii[c]) table[c] = {static_cast<char>(c), 0, 0, 1};
  }
  for (unsigned c = 0x80; c < 0x800; ++c)
    table[c] = {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F)), 0, 2};
  return table;
}();

// Writes the preformatted block of a page, paragraph by paragraph, straight from the model.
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
      if (buffer_.size() - used_ < 2 * kChunk + 2) flush();
      char* out = buffer_.data() + used_;
      const char16_t* const stop = ch + std::min<std::size_t>(kChunk, static_cast<std::size_t>(end - ch));
      for (; ch != stop; ++ch) {
        // A character's bytes are copied as four with its length beside them, one look-up and
        // no test of its width; the bytes past its length are overwritten by the next one's.
        if (*ch >= kPlainBytes.size()) break;
        const std::array<char, 4>& bytes = kPlainBytes[*ch];
        if (bytes[3] == 0) break;
        std::memcpy(out, bytes.data(), bytes.size());
        out += bytes[3];
      }
      used_ = static_cast<std::size_t>(out - buffer_.data());
      if (ch != stop) break;
    }
    return ch;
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
