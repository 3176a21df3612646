#pragma once

#include "documentbuilder.h"
#include "paragraphsink.h"
#include "rtftokenizer.h"
#include "styledtext.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rtf {

enum class Word;  // what a control word does (rtfwords.h)

/// What reading a text had to mend; all zero for a sound one. Never a failure: the
/// document is read all the same.
struct RtfRepairs {
  int unbalancedBraces = 0;   // a closing brace that closed no group
  int tooDeepGroups = 0;      // groups opened beyond RtfReader::kMaxDepth
  int invalidHexEscapes = 0;  // "\'" without two hex digits
  bool cutShort = false;      // the bytes end inside a token or with groups still open

  bool any() const { return unbalancedBraces > 0 || tooDeepGroups > 0 || invalidHexEscapes > 0 || cutShort; }
  bool operator==(const RtfRepairs&) const = default;
};

/// Builds the styled-text model from RTF tokens, keeping a flat state stack.
class RtfReader : public RtfListener {
public:
  /// Reads a whole RTF text; one reader reads one text. Never fails: whatever the bytes, the result has
  /// at least one paragraph. Text that names no font or size takes those of
  /// a default CharFormat (the editor's initial "Arial" at 9 points).
  doc::Document read(std::string_view bytes);
  /// Reads a whole RTF text as read() does, handing its paragraphs to `sink` as they end
  /// instead of keeping them.
  void read(std::string_view bytes, doc::ParagraphSink& sink);

  void groupOpen() override;
  void groupClose() override;
  void controlWord(const ControlWord& word) override;
  void controlSymbol(char symbol) override;
  void hexByte(unsigned char byte) override;
  void hexBytes(std::string_view bytes) override;
  void text(std::string_view bytes) override;
  void binary(std::string_view payload) override;
  void invalidHex() override;
  void cutShort() override;
  std::size_t textStretch(std::string_view rest) override;

  /// What the last read had to mend.
  const RtfRepairs& repairs() const { return repairs_; }

  // Limits that keep hostile input within bounded memory and sane values.
  /// Groups nested deeper than this share the state of the deepest one.
  static constexpr std::size_t kMaxDepth = 512;
  /// Larger sizes are cut to this, 1638 points, the largest a font takes.
  static constexpr int kMaxHalfPoints = 3276;
  /// "\ucN" skips at most this many fallback characters after "\uN".
  static constexpr int kMaxUnicodeSkip = 16;

private:
  enum class Destination { Text, FontTable, ColorTable, Skip };

  struct State {
    Destination destination = Destination::Text;
    int font = -1;  // -1: the document's default font
    int halfPoints = doc::CharFormat{}.halfPoints;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool hidden = false;
    int color = 0;
    int unicodeSkip = 1;
    bool inTable = false;
  };

  struct Font {
    std::string name;  // UTF-8
    int charset = -1;  // -1: none given
    int codePage = 0;  // 0: none given
  };

  State& state() { return stack_.back(); }
  void resetCharacter(State& s) const;
  void textWord(const ControlWord& word, std::optional<Word> found);
  void fontTableWord(const ControlWord& word, std::optional<Word> found);
  void colorTableWord(const ControlWord& word);
  void character(char16_t ch);
  void byte(unsigned char b);
  void textRun(std::string_view bytes);
  void bytes(std::string_view run);
  void appendDecoded(std::string_view bytes);
  bool takesStretch();
  /// Room for `count` more characters of pending text, where they are written.
  char16_t* pendingRoom(std::size_t count);
  void pendingPush(char16_t ch) { *pendingRoom(1) = ch, ++pendingSize_; }
  /// The characters of the bytes of a single-byte code page.
  const std::array<char16_t, 256>& byteTable(int codePage);
  void paragraphBreak();
  void takeDeferredBreak();
  void endParagraph();
  void flush();
  void commitFontName();
  const Font* font(int index) const;
  int codePage() const;
  const doc::CharFormat& currentFormat();
  bool sameLook(const State& s) const;
  void forgetFormats();  // after the font table, colour table or code page changed
  void setCodePage(int codePage);

  RtfRepairs repairs_;
  std::vector<State> stack_;
  std::size_t excessDepth_ = 0;
  bool stopAtOuterClose_ = false;
  bool done_ = false;
  int skipLeft_ = 0;  // fallback characters after \uN still to drop
  bool afterCell_ = false;
  // A paragraph end inside a table cell, kept until we know it is not the cell's last.
  bool deferredBreak_ = false;
  bool leadByte_ = false;     // the first byte of a double-byte character was met
  bool bodyStarted_ = false;  // document text or a paragraph end was met
  bool afterGroup_ = false;   // the last token closed a group
  // The last token added text to the pending run and none since changed how text goes in, so
  // more bytes join that run straight through the byte table.
  bool direct_ = false;

  int docCodePage_ = 1252;
  mutable std::optional<std::pair<int, int>> codePageCache_;  // font index, its code page
  int defaultFont_ = -1;
  std::map<int, Font> fonts_;
  int fontEntry_ = -1;
  std::string fontName_;
  std::vector<std::optional<doc::Color>> colors_;
  doc::Color colorEntry_;
  bool colorEntrySet_ = false;

  // The format of the state the pending text was collected under.
  std::optional<State> formatKey_;
  doc::CharFormat format_;
  // The pending text is the first pendingSize_ characters; the rest is room, written through a
  // pointer without a check of its size per character.
  std::vector<char16_t> pending_;
  std::size_t pendingSize_ = 0;
  doc::CharFormat pendingFormat_;
  doc::DocumentBuilder builder_;
  int tableCodePage_ = -1;
  std::array<char16_t, 256> table_{};
};

/// Reads RTF bytes into the model; see RtfReader::read. When `repairs` is given it
/// receives what the reading had to mend.
doc::Document readRtf(std::string_view bytes, RtfRepairs* repairs = nullptr);

/// Reads RTF bytes as readRtf does, handing the paragraphs to `sink` one at a time.
void readRtf(std::string_view bytes, doc::ParagraphSink& sink, RtfRepairs* repairs = nullptr);

}  // namespace rtf
