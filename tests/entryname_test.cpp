/*
 * Checks archive::isSafeEntryName over a table of names; two dots are refused only as a whole path
 * part, so "..name/x.." passes and "a/.." does not.
 */
#include <gtest/gtest.h>

#include "entryname.h"

namespace {

using namespace std::string_literals;

TEST(EntryName, OnlyRelativeForwardPathsThatStayInsideAreSafe) {
  const struct {
    // A std::string, so that the s literal keeps the null inside "a\0b".
    std::string name;
    bool safe;
  } cases[] = {
      {"word/document.xml", true},
      {"mimetype", true},
      {"folder/", true},
      {"..name/x..", true},
      {"a/.../b", true},
      {"Привет.txt", true},
      {"", false},
      {"../evil", false},
      {"..", false},
      {"a/../b", false},
      {"a/..", false},
      {"/etc/passwd", false},
      {"C:/evil", false},
      {"c:evil", false},
      {"a\\b", false},
      {"..\\evil", false},
      {"a\0b"s, false},
  };
  for (const auto& c : cases) EXPECT_EQ(archive::isSafeEntryName(c.name), c.safe) << c.name;
}

}  // namespace
