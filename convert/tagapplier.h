#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// A fixed sequence of whole-text replacements, applied in one pass.
namespace phonepage {

/// One replacement: every occurrence of `from` becomes `to`.
struct ReplacementRow {
  std::string from;
  std::string to;
};

/// Applies rows in order, each to the whole result of the row before.
//
// Done naively that is a pass over the whole text per row. Instead the text is
// cut at "barriers", bytes that occur in no row's text (for the page tags:
// UTF-8 letters, spaces, line ends). A barrier is never matched, so it is never
// replaced and no match ever reaches across it: the text between two barriers
// evolves on its own. Within it, bytes before the first "trigger" (a byte that
// begins some row) can never begin a match either, so they pass unchanged; the
// rest, the "stretch", is short and goes through the rows one by one.
class TagApplier {
 public:
  explicit TagApplier(std::vector<ReplacementRow> rows);

  /// Appends the text with all rows applied.
  void append(std::string& out, std::string_view text);

 private:
  struct Trigger {
    char byte;
    std::size_t next;
  };

  struct Memo {
    std::uint64_t key = 0;
    std::size_t length = 0;  // the stretch's length plus one; 0 for an empty slot
    std::string result;
  };

  std::size_t nextTrigger(std::string_view text, std::size_t pos);
  static std::uint64_t maskOf(std::string_view text);
  void appendStretch(std::string& out, std::string_view stretch);
  const std::string& converted(std::string_view stretch);

  std::vector<ReplacementRow> rows_;
  std::array<Memo, 256> memo_{};
  std::vector<std::uint64_t> needs_;  // bytes each row's text is made of
  std::vector<std::uint64_t> adds_;   // bytes each row's replacement brings in
  std::vector<Trigger> triggers_;
  std::array<bool, 256> isTrigger_{};
  std::array<bool, 256> inRow_{};
  std::string work_;
  std::string scratch_;
};

} // namespace phonepage
