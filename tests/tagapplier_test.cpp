/*
 * Checks that TagApplier, given a table of rows, produces the text that replacing row after row
 * would. rowByRow is the plain reference and applied runs the class under test; random texts go
 * through both.
 */
#include "tagapplier.h"

#include <gtest/gtest.h>

#include <random>

#include "textreplace.h"

namespace {

using phonepage::ReplacementRow;

// Each row works on the result of the rows before it: with ab to c, cc to d, d to \e and \e to !,
// "abc" becomes "cc", "d", "\e" and finally "!".
std::string rowByRow(std::string text, const std::vector<ReplacementRow>& rows) {
  for (const auto& row : rows) text = phonepage::replaceAll(text, row.from, row.to);
  return text;
}

std::string applied(const std::vector<ReplacementRow>& rows, const std::string& text) {
  // Starts with one character in place, since append adds to existing text, and takes it off the
  // result.
  std::string out = "=";
  phonepage::TagApplier(rows).append(out, text);
  return out.substr(1);
}

struct RowsCase {
  const char* name;
  std::vector<ReplacementRow> rows;
  std::string alphabet;
};

// Tables of rows of every kind, on random texts over the bytes they are made
// of: the single pass must match row-by-row replacement exactly.
TEST(TagApplier, AgreesWithRowByRowReplacement) {
  const RowsCase cases[] = {
      {"removals join words", {{"\\ab", ""}, {"\\a", "<x>"}, {"}", ""}, {"\\b", "B"}}, "\\ab} x"},
      {"two triggers", {{"#1", "one"}, {"\\1", ""}, {"#", "\\"}}, "#\\1 "},
      {"replacement starts a later match", {{"ab", "c"}, {"cc", "d"}, {"d", "\\e"}, {"\\e", "!"}}, "abcd\\e "},
      {"longer row first", {{"\\ulnone", "</u>"}, {"\\ul", "<u>"}}, "\\ulnoe "},
      {"rows with spaces", {{"\\fs 8", "<s>"}, {"\\f", ""}}, "\\fs 8"},
  };
  // The fixed seed repeats the same texts in every run, so a failure can be reproduced.
  std::mt19937 random(5);
  for (const auto& c : cases) {
    for (int round = 0; round < 2000; ++round) {
      std::string text;
      // Lengths run from 0 to 39, so empty texts are covered too.
      const int length = static_cast<int>(random() % 40);
      for (int i = 0; i < length; ++i) text += c.alphabet[random() % c.alphabet.size()];
      ASSERT_EQ(applied(c.rows, text), rowByRow(text, c.rows)) << c.name << ": " << text;
    }
  }
}

TEST(TagApplier, AppendsToWhatIsThere) {
  std::string out = "head:";
  phonepage::TagApplier(std::vector<ReplacementRow>{{"\\b", "<b>"}}).append(out, "a\\b c");
  EXPECT_EQ(out, "head:a<b> c");
}

} // namespace
