#pragma once

#include <string_view>

#include "documentbuilder.h"
#include "readresult.h"
#include "textsize.h"

namespace readers {

/// Gathers what a reader meets, paragraph by paragraph, into the read result: UTF-8 text into
/// the document's UTF-16 runs, and each notice once in the order met.
class ResultBuilder {
public:
  /// Text of the open paragraph; a byte that starts no UTF-8 character becomes U+FFFD.
  void addText(std::string_view utf8, const RunLook& look);
  /// One character of the open paragraph: a tab, a line break (U+2028) and the like.
  void addCharacter(char16_t character, const RunLook& look);
  /// Ends the open paragraph, empty or not; text typed at its end takes its last run's look,
  /// or `look` when it is empty.
  void endParagraph(const RunLook& look);
  bool paragraphHasText() const { return document_.paragraphHasText(); }
  /// Drops the spaces and tabs added next, until some other character comes: after a note's
  /// number, which brings its own space, the note's own leading space would double it.
  void dropLeadingSpaces() { droppingSpaces_ = true; }
  void notice(Notice notice);

  /// The result: at least one paragraph, the book's title and author.
  ReadResult finish(BookInfo book);

private:
  doc::DocumentBuilder document_;
  void append(std::u16string_view text, const RunLook& look);

  RunLook last_;
  bool droppingSpaces_ = false;
  std::vector<Notice> notices_;
};

}  // namespace readers
