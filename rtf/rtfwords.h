#pragma once

#include <optional>
#include <string_view>

/// The control words that the RTF reader acts on, by what they do.
namespace rtf {

enum class Word {
  Par,
  Line,
  Tab,
  Cell,
  Row,
  Page,
  Plain,
  Bold,
  Italic,
  Underline,
  UnderlineNone,
  Strike,
  Hidden,
  FontSize,
  Color,
  Font,
  Unicode,
  UnicodeSkip,
  Ansi,
  AnsiCodePage,
  Mac,
  Pc,
  Pca,
  DefaultFont,
  FontTable,
  ColorTable,
  Special,
  InTable,
  ParagraphDefaults,
  SkippedDestination,  // starts a group whose content is never document text
};

/// What a control word does; nothing for words we ignore. One look-up for every word met.
std::optional<Word> wordOf(std::string_view name);

/// What a control word of the document text does; nothing for words we ignore.
std::optional<Word> textWordOf(std::string_view name);

/// Whether the word starts a group whose content is never document text.
bool isSkippedDestination(std::string_view name);

/// The character of a Word::Special ("emdash", "bullet", ...).
char16_t specialCharacter(std::string_view name);

/// Whether a word met inside the font table shows that the table was left open.
bool endsFontTable(std::string_view name);

}  // namespace rtf
