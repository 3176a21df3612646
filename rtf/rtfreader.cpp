#include "rtfreader.h"

#include "codepages.h"
#include "hexdigits.h"
#include "rtfwords.h"
#include "utf8.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace rtf {
namespace {

// \b and \b1 switch on, \b0 switches off.
bool flagOn(const ControlWord& word) { return !word.parameter || *word.parameter != 0; }

// The bytes that show in the text: all but the control bytes other than the tab.
constexpr std::array<unsigned char, 256> kShows = [] {
  std::array<unsigned char, 256> shows{};
  for (unsigned b = 0; b < 256; ++b) shows[b] = b >= 0x20 || b == '\t';
  return shows;
}();

// The byte of the plain byte or whole escape at `at`, and where the next one starts; nothing
// where the stretch stops: at a group, a control word or symbol, or an escape without digits.
// CR, LF and zero bytes come as bytes that do not show.
const char* stretchByte(const char* at, const char* end, unsigned char& b) {
  b = static_cast<unsigned char>(*at);
  if (b == '\\') {
    const int value = end - at >= 4 && at[1] == '\'' ? hexdigits::escapedByte(at[2], at[3]) : -1;
    if (value < 0) return nullptr;
    b = static_cast<unsigned char>(value);
    return at + 4;
  }
  return b == '{' || b == '}' ? nullptr : at + 1;
}

// The bytes a stretch of plain text stops at: a group, or a backslash that opens no escape.
constexpr std::array<bool, 256> kEndsStretch = [] {
  std::array<bool, 256> ends{};
  ends['\\'] = ends['{'] = ends['}'] = true;
  return ends;
}();

// A backslash and an apostrophe as the two bytes stand in memory.
constexpr std::uint16_t kEscapeOpening = std::endian::native == std::endian::little
                                             ? std::uint16_t{'\\' | '\'' << 8}
                                             : std::uint16_t{'\\' << 8 | '\''};

// The openings of two escapes one after the other, where they stand in eight bytes.
constexpr std::uint64_t kPairMask =
    std::endian::native == std::endian::little ? 0x0000FFFF0000FFFF : 0xFFFF0000FFFF0000;
constexpr std::uint64_t kPairOpenings =
    std::endian::native == std::endian::little
        ? std::uint64_t{kEscapeOpening} | std::uint64_t{kEscapeOpening} << 32
        : std::uint64_t{kEscapeOpening} << 48 | std::uint64_t{kEscapeOpening} << 16;

// Keeps a component within a byte: 300 becomes 255, -5 becomes 0.
int clampComponent(std::int32_t value) { return std::clamp<std::int32_t>(value, 0, 255); }

std::string trimmed(std::string s) {
  const auto notSpace = [](char c) { return c != ' ' && c != '\t'; };
  s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
  s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
  return s;
}

}  // namespace

doc::Document RtfReader::read(std::string_view bytes) {
  // Whatever stands before the header is not part of the document.
  const std::size_t header = bytes.find("{\\rtf");
  if (header != std::string_view::npos) {
    bytes.remove_prefix(header);
    stopAtOuterClose_ = true;
  }
  stack_.push_back(State{});
  RtfTokenizer(*this).tokenize(bytes);
  // Groups still open at the end, the outer one included when a header was met.
  if (!done_ && (excessDepth_ > 0 || stack_.size() > 1)) repairs_.cutShort = true;
  takeDeferredBreak();
  flush();
  return builder_.finish(currentFormat(), false);
}

void RtfReader::read(std::string_view bytes, doc::ParagraphSink& sink) {
  builder_.sendTo(&sink);
  read(bytes);
}

void RtfReader::resetCharacter(State& s) const {
  const State fresh;
  s.font = -1;
  s.halfPoints = fresh.halfPoints;
  s.bold = s.italic = s.underline = s.strikeOut = s.hidden = false;
  s.color = 0;
}

void RtfReader::groupOpen() {
  direct_ = false;
  if (done_) return;
  skipLeft_ = 0;
  afterGroup_ = false;
  if (stack_.size() < kMaxDepth) {
    stack_.push_back(stack_.back());
  } else {
    ++excessDepth_;
    ++repairs_.tooDeepGroups;
  }
}

void RtfReader::groupClose() {
  direct_ = false;
  if (done_) return;
  skipLeft_ = 0;
  if (excessDepth_ > 0) {
    --excessDepth_;
    return;
  }
  if (stack_.size() <= 1) {  // an unbalanced brace closes nothing
    ++repairs_.unbalancedBraces;
    return;
  }
  const Destination closed = state().destination;
  stack_.pop_back();
  if (closed == Destination::FontTable && state().destination != Destination::FontTable) {
    commitFontName();
  }
  if (stack_.size() == 1 && stopAtOuterClose_) done_ = true;
  afterGroup_ = true;
}

void RtfReader::controlWord(const ControlWord& word) {
  direct_ = false;
  if (done_) return;
  afterGroup_ = false;
  State& s = state();
  if (s.destination == Destination::Skip) return;
  const std::optional<Word> found = wordOf(word.name);
  if (found == Word::SkippedDestination) {
    s.destination = Destination::Skip;
    return;
  }
  switch (s.destination) {
    case Destination::FontTable: fontTableWord(word, found); break;
    case Destination::ColorTable: colorTableWord(word); break;
    default: textWord(word, found); break;
  }
}

void RtfReader::textWord(const ControlWord& word, std::optional<Word> found) {
  if (!found) {
    if (skipLeft_ > 0) --skipLeft_;
    return;
  }
  if (skipLeft_ > 0 && *found != Word::Unicode) {
    --skipLeft_;
    return;
  }
  State& s = state();
  const int param = word.parameter.value_or(0);
  switch (*found) {
    case Word::Par:
    case Word::Page: paragraphBreak(); break;
    case Word::Row:
      // A row is one line, its cells parted by tabs, without one after the last.
      deferredBreak_ = false;
      flush();
      if (afterCell_) builder_.dropLast(u'\t');
      endParagraph();
      break;
    case Word::Line: character(u'\u2028'); break;
    case Word::Tab: character(u'\t'); break;
    case Word::Cell:
      deferredBreak_ = false;
      character(u'\t');
      afterCell_ = true;
      break;
    case Word::Plain: resetCharacter(s); break;
    case Word::Bold: s.bold = flagOn(word); break;
    case Word::Italic: s.italic = flagOn(word); break;
    case Word::Underline: s.underline = flagOn(word); break;
    case Word::UnderlineNone: s.underline = false; break;
    case Word::Strike: s.strikeOut = flagOn(word); break;
    case Word::Hidden: s.hidden = flagOn(word); break;
    case Word::FontSize:
      if (param > 0) s.halfPoints = std::min(param, kMaxHalfPoints);
      break;
    case Word::Color: s.color = std::max(param, 0); break;
    case Word::Font: s.font = param; break;
    case Word::Unicode: {
      int code = param < 0 ? param + 65536 : param;
      // Writers that know Unicode give a symbol font's glyphs in the private area at U+F000.
      if (code >= 0xF020 && code <= 0xF0FF && codePage() == codec::kSymbolCodePage) {
        code = codec::decodeByte(codec::kSymbolCodePage, static_cast<unsigned char>(code - 0xF000));
      }
      if (code > 0) character(code < 65536 ? static_cast<char16_t>(code) : u'\uFFFD');
      skipLeft_ = s.unicodeSkip;
      break;
    }
    case Word::UnicodeSkip: s.unicodeSkip = std::clamp(param, 0, kMaxUnicodeSkip); break;
    case Word::Ansi: setCodePage(1252); break;
    case Word::AnsiCodePage:
      if (param > 0) setCodePage(param);
      break;
    case Word::Mac: setCodePage(10000); break;
    case Word::Pc: setCodePage(437); break;
    case Word::Pca: setCodePage(850); break;
    case Word::DefaultFont:
      defaultFont_ = param;
      forgetFormats();
      break;
    case Word::FontTable: s.destination = Destination::FontTable; break;
    case Word::ColorTable:
      s.destination = Destination::ColorTable;
      colors_.clear();
      forgetFormats();
      break;
    case Word::Special: character(specialCharacter(word.name)); break;
    case Word::InTable: s.inTable = true; break;
    case Word::ParagraphDefaults: s.inTable = false; break;
    case Word::SkippedDestination: break;  // taken before the destination's words
  }
}

void RtfReader::fontTableWord(const ControlWord& word, std::optional<Word> found) {
  if (endsFontTable(word.name)) {
    commitFontName();
    state().destination = Destination::Text;
    textWord(word, found);
    return;
  }
  const int param = word.parameter.value_or(0);
  if (word.name == "f") {
    commitFontName();
    fontEntry_ = param;
    fonts_[fontEntry_] = Font{};
    forgetFormats();
  } else if (word.name == "fcharset" && fontEntry_ >= 0) {
    fonts_[fontEntry_].charset = param;
    forgetFormats();
  } else if (word.name == "cpg" && fontEntry_ >= 0) {
    fonts_[fontEntry_].codePage = param;
    forgetFormats();
  } else if (word.name == "u" && fontEntry_ >= 0) {
    const int code = param < 0 ? param + 65536 : param;
    if (code > 0 && code < 0xD800) codec::appendUtf8(fontName_, static_cast<char32_t>(code));
    skipLeft_ = state().unicodeSkip;
  }
}

void RtfReader::colorTableWord(const ControlWord& word) {
  const int value = clampComponent(word.parameter.value_or(0));
  if (word.name == "red") {
    colorEntry_.red = value;
  } else if (word.name == "green") {
    colorEntry_.green = value;
  } else if (word.name == "blue") {
    colorEntry_.blue = value;
  } else {
    return;
  }
  // Tells an entry with given components, even black, from an empty one, which byte() stores as
  // having no colour.
  colorEntrySet_ = true;
}

void RtfReader::controlSymbol(char symbol) {
  direct_ = false;
  if (done_ || state().destination == Destination::Skip) return;
  if (symbol == '*') {
    state().destination = Destination::Skip;
    return;
  }
  if (state().destination != Destination::Text) {
    if (symbol == '\\' || symbol == '{' || symbol == '}') byte(static_cast<unsigned char>(symbol));
    return;
  }
  if (skipLeft_ > 0) {
    --skipLeft_;
    return;
  }
  switch (symbol) {
    case '\\':
    case '{':
    case '}': character(static_cast<char16_t>(symbol)); break;
    case '~': character(u'\u00A0'); break;
    case '_': character(u'-'); break;
    case '\n': paragraphBreak(); break;
    default: break;  // optional hyphens, index marks and unknown symbols show nothing
  }
}

void RtfReader::hexByte(unsigned char b) {
  direct_ = false;
  if (done_ || state().destination == Destination::Skip) return;
  if (skipLeft_ > 0) {
    --skipLeft_;
    return;
  }
  byte(b);
}

void RtfReader::text(std::string_view bytes) {
  if (done_ || state().destination == Destination::Skip) return;
  // Spaces that stand between the header's groups (the page import writes
  // one after its colour table) are layout of the file, not document text.
  const bool betweenGroups = afterGroup_ && !bodyStarted_;
  afterGroup_ = false;
  if (betweenGroups && bytes.find_first_not_of(' ') == std::string_view::npos) return;
  this->bytes(bytes);
}

void RtfReader::hexBytes(std::string_view run) {
  if (done_ || state().destination == Destination::Skip) return;
  bytes(run);
}

// Bytes of the text, plain or escaped alike, after the fallback characters still to drop.
void RtfReader::bytes(std::string_view run) {
  const std::size_t skipped = std::min<std::size_t>(static_cast<std::size_t>(skipLeft_), run.size());
  skipLeft_ -= static_cast<int>(skipped);
  run.remove_prefix(skipped);
  if (run.empty()) return;
  if (direct_) {
    appendDecoded(run);
    return;
  }
  if (state().destination == Destination::Text && !leadByte_ && !codec::isDoubleByte(codePage())) {
    textRun(run);
    return;
  }
  for (char c : run) byte(static_cast<unsigned char>(c));
}

// Most of a document comes as runs of plain bytes in one state: they go in as character()
// would take them one by one, with its checks made once for the run.
void RtfReader::textRun(std::string_view bytes) {
  if (state().hidden) return;
  const std::array<char16_t, 256>& decode = byteTable(codePage());
  std::size_t i = 0;
  while (i < bytes.size() && !kShows[static_cast<unsigned char>(bytes[i])]) ++i;
  if (i == bytes.size()) return;
  character(decode[static_cast<unsigned char>(bytes[i++])]);
  appendDecoded(bytes.substr(i));
  direct_ = true;
}

// Control bytes other than the tab show nothing: each byte is written, and kept only if it
// shows.
void RtfReader::appendDecoded(std::string_view bytes) {
  char16_t* out = pendingRoom(bytes.size());
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    *out = table_[b];
    out += kShows[b];
  }
  pendingSize_ = static_cast<std::size_t>(out - pending_.data());
}

char16_t* RtfReader::pendingRoom(std::size_t count) {
  if (pending_.size() - pendingSize_ < count)
    pending_.resize(std::max(2 * pending_.size(), pendingSize_ + count));
  return pending_.data() + pendingSize_;
}

// Text that joins the pending run as it comes, plain or escaped, is most of a document: it is
// taken here in one loop up to the next group or control word, instead of a token at a time.
// Out of that state a stretch is taken where its tokens would go through textRun; its first
// byte that shows starts the run.
std::size_t RtfReader::textStretch(std::string_view rest) {
  const char* at = rest.data();
  const char* const end = at + rest.size();
  if (!direct_) {
    if (!takesStretch()) return 0;
    const std::array<char16_t, 256>& decode = byteTable(codePage());
    for (unsigned char b = 0; !kShows[b];) {
      const char* const next = at == end ? nullptr : stretchByte(at, end, b);
      if (next == nullptr) return static_cast<std::size_t>(at - rest.data());
      at = next;
      if (kShows[b]) character(decode[b]);
    }
    direct_ = true;
  }
  while (at != end) {
    // Each byte makes one character at most: room for a chunk is made once.
    const std::size_t chunk = std::min<std::size_t>(static_cast<std::size_t>(end - at), 4096);
    const char* const stop = at + chunk;
    char16_t* out = pendingRoom(chunk);
    const std::array<char16_t, 256>& decode = table_;
    while (at < stop) {
      // Two escapes at once, as most of a text beyond ASCII is: both openings in one compare.
      std::uint64_t pair;
      if (stop - at >= 8 && (std::memcpy(&pair, at, sizeof pair), (pair & kPairMask) == kPairOpenings)) {
        const int first = hexdigits::escapedByte(at[2], at[3]);
        const int second = hexdigits::escapedByte(at[6], at[7]);
        if ((first | second) >= 0) {
          out[0] = decode[static_cast<unsigned char>(first)];
          out += kShows[static_cast<unsigned char>(first)];
          out[0] = decode[static_cast<unsigned char>(second)];
          out += kShows[static_cast<unsigned char>(second)];
          at += 8;
          continue;
        }
      }
      // Escapes first, as most of a text beyond ASCII is: the opening as one pair of bytes.
      unsigned char b;
      std::uint16_t opening;
      if (end - at >= 4 && (std::memcpy(&opening, at, sizeof opening), opening == kEscapeOpening)) {
        const int value = hexdigits::escapedByte(at[2], at[3]);
        if (value < 0) break;
        b = static_cast<unsigned char>(value);
        at += 4;
      } else {
        b = static_cast<unsigned char>(*at);
        if (kEndsStretch[b]) break;
        ++at;
      }
      *out = decode[b];
      out += kShows[b];
    }
    pendingSize_ = static_cast<std::size_t>(out - pending_.data());
    if (at < stop) break;
  }
  return static_cast<std::size_t>(at - rest.data());
}

// Whether text would go in through textRun now, its tokens changing nothing else on the way.
bool RtfReader::takesStretch() {
  const State& s = state();
  return !done_ && !afterGroup_ && skipLeft_ == 0 && !leadByte_ && s.destination == Destination::Text &&
         !s.hidden && !codec::isDoubleByte(codePage());
}

const std::array<char16_t, 256>& RtfReader::byteTable(int codePage) {
  if (tableCodePage_ != codePage) {
    for (unsigned b = 0; b < 256; ++b) table_[b] = codec::decodeByte(codePage, static_cast<unsigned char>(b));
    tableCodePage_ = codePage;
  }
  return table_;
}

void RtfReader::binary(std::string_view) {
  direct_ = false;
  // Pictures and objects are not part of the text; the payload only counts
  // as one fallback character after \uN.
  if (skipLeft_ > 0) --skipLeft_;
}

void RtfReader::byte(unsigned char b) {
  switch (state().destination) {
    case Destination::Text: {
      const int cp = codePage();
      if (codec::isDoubleByte(cp) && (leadByte_ || (b >= 0x81 && b <= 0xFE))) {
        // Without the large tables of these code pages a character shows as U+FFFD.
        leadByte_ = !leadByte_;
        if (!leadByte_) character(u'\uFFFD');
      } else if (b >= 0x20 || b == '\t') {
        character(codec::decodeByte(cp, b));
      }
      break;
    }
    case Destination::FontTable:
      if (b == ';') {
        commitFontName();
      } else if (fontEntry_ >= 0) {
        const Font& f = fonts_[fontEntry_];
        int cp = f.codePage ? f.codePage : codec::codePageOfCharset(f.charset);
        if (!codec::isKnownCodePage(cp) || cp == codec::kSymbolCodePage) cp = docCodePage_;
        if (b >= 0x20) codec::appendUtf8(fontName_, codec::decodeByte(cp, b));
      }
      break;
    case Destination::ColorTable:
      if (b == ';') {
        colors_.push_back(colorEntrySet_ ? std::optional<doc::Color>(colorEntry_) : std::nullopt);
        colorEntry_ = doc::Color{};
        colorEntrySet_ = false;
      }
      break;
    case Destination::Skip: break;
  }
}

void RtfReader::commitFontName() {
  if (fontEntry_ >= 0 && !fontName_.empty()) {
    Font& f = fonts_[fontEntry_];
    // The first name given to an entry stays; later text before the next \f is discarded.
    if (f.name.empty()) f.name = trimmed(fontName_);
  }
  fontName_.clear();
}

void RtfReader::character(char16_t ch) {
  if (state().hidden || (ch < 0x20 && ch != u'\t')) return;
  bodyStarted_ = true;
  takeDeferredBreak();
  afterCell_ = false;
  if (pendingSize_ == 0 || !sameLook(state())) {
    flush();
    pendingFormat_ = currentFormat();
  }
  pendingPush(ch);
}

void RtfReader::paragraphBreak() {
  // Of two breaks in a row inside a cell the first becomes real here and only the second can still
  // be dropped.
  takeDeferredBreak();
  if (state().inTable) {
    deferredBreak_ = true;  // dropped if the cell ends right after it
  } else {
    endParagraph();
  }
}

void RtfReader::takeDeferredBreak() {
  if (!deferredBreak_) return;
  deferredBreak_ = false;
  endParagraph();
}

void RtfReader::endParagraph() {
  bodyStarted_ = true;
  // Must come before the builder ends the paragraph, or the waiting text would fall into the next
  // one.
  flush();
  builder_.endParagraph(currentFormat());
}

void RtfReader::flush() {
  if (pendingSize_ == 0) return;
  builder_.append(std::u16string_view(pending_.data(), pendingSize_), pendingFormat_);
  pendingSize_ = 0;
}

void RtfReader::forgetFormats() {
  formatKey_.reset();
  codePageCache_.reset();
}

void RtfReader::setCodePage(int codePage) {
  docCodePage_ = codePage;
  forgetFormats();
}

bool RtfReader::sameLook(const State& s) const {
  const std::optional<State>& key = formatKey_;
  return key && key->font == s.font && key->halfPoints == s.halfPoints && key->bold == s.bold &&
         key->italic == s.italic && key->underline == s.underline && key->strikeOut == s.strikeOut &&
         key->color == s.color;
}

// A negative or unknown number falls back to the default font; null means that one is not in the
// table either.
const RtfReader::Font* RtfReader::font(int index) const {
  auto found = fonts_.find(index < 0 ? defaultFont_ : index);
  if (found == fonts_.end() && index >= 0) found = fonts_.find(defaultFont_);
  return found == fonts_.end() ? nullptr : &found->second;
}

int RtfReader::codePage() const {
  const int index = stack_.back().font;
  if (codePageCache_ && codePageCache_->first == index) return codePageCache_->second;
  const Font* f = font(index);
  int cp = 0;
  if (f) cp = f->codePage ? f->codePage : codec::codePageOfCharset(f->charset);
  if (!cp) cp = docCodePage_;
  codePageCache_.emplace(index, cp);
  return cp;
}

const doc::CharFormat& RtfReader::currentFormat() {
  const State& s = stack_.back();
  if (sameLook(s)) return format_;
  // Made in place: a format is made at every change of the look, a copy of it costs as much.
  static const doc::CharFormat kDefault;
  const Font* fnt = font(s.font);
  format_.face = fnt && !fnt->name.empty() ? fnt->name : kDefault.face;
  format_.charset = fnt && fnt->charset >= 0 ? fnt->charset : codec::charsetOfCodePage(docCodePage_);
  format_.halfPoints = s.halfPoints;
  format_.bold = s.bold;
  format_.italic = s.italic;
  format_.underline = s.underline;
  format_.strikeOut = s.strikeOut;
  const bool known = s.color > 0 && static_cast<std::size_t>(s.color) < colors_.size() && colors_[s.color];
  format_.color = known ? *colors_[s.color] : kDefault.color;
  formatKey_ = s;
  return format_;
}

void RtfReader::invalidHex() {
  // Faults after the document's closing brace are not counted.
  if (!done_) ++repairs_.invalidHexEscapes;
}

void RtfReader::cutShort() {
  if (!done_) repairs_.cutShort = true;
}

doc::Document readRtf(std::string_view bytes, RtfRepairs* repairs) {
  RtfReader reader;
  doc::Document doc = reader.read(bytes);
  if (repairs) *repairs = reader.repairs();
  return doc;
}

void readRtf(std::string_view bytes, doc::ParagraphSink& sink, RtfRepairs* repairs) {
  RtfReader reader;
  reader.read(bytes, sink);
  if (repairs) *repairs = reader.repairs();
}

}  // namespace rtf
