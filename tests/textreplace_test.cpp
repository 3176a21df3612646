#include "textreplace.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  std::string text, from, to, expected;
};

TEST(TextReplace, ReplacesLeftToRightWithoutRescanning) {
  const Case cases[] = {
      {"abcabc", "b", "XX", "aXXcaXXc"},
      {"aaaa", "aa", "a", "aa"},               // replaced text is not scanned again
      {"aaa", "aa", "", "a"},                  // non-overlapping, leftmost first
      {"\\p\\pardar", "\\pard", "", "\\par"},  // a join forms a new word for later rows only
      {"none here", "xyz", "!", "none here"},
      {"", "a", "b", ""},
      {"abc", "", "x", "abc"},  // an empty pattern changes nothing
      {"end", "end", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(phonepage::replaceAll(c.text, c.from, c.to), c.expected) << c.text;
  }
}

}  // namespace
