#pragma once

#include <optional>
#include <string_view>

/// The structure of a plain text: its paragraphs rejoined and its chapters found.
namespace structure {

/// What a line that heads a part of a text says it is.
enum class HeadingKind {
  Numbered,  // a word such as «Глава», «Часть», «Ночь» with a number: «Глава первая», «ЧАСТЬ II»
  Numeral,   // a bare Roman or Arabic number: «XII», «3.»
  Named,  // a word of its own: «Пролог», «Эпилог», «ПОСВЯЩЕНИЕ», «Заключение»
};

/// The kind of heading a line is by its words alone, whatever stands around it; nothing for a
/// line of text. Spaces and decorating stars around the words do not count («* ЧАСТЬ ПЕРВАЯ *»).
std::optional<HeadingKind> headingKind(std::u16string_view line);

/// Whether a numbered heading's line holds only the word and its number, with no name after it.
bool isBareNumbering(std::u16string_view line);

/// Whether a heading names a part of a book (a chapter, a part, a prologue...) rather than
/// the book itself; the first line of a heading of several decides.
bool isChapterHeading(std::u16string_view heading);

/// The same for a heading in UTF-8, as the books hold their text.
bool isChapterHeading(std::string_view utf8Heading);

/// Whether a line is a break between scenes: only stars, dashes and the like («* * *», «***»,
/// «х х х»), no words.
bool isSceneBreak(std::u16string_view line);

}  // namespace structure
