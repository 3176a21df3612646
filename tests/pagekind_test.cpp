/*
 * Checks the header line written for each kind of page and how pageKindOf tells the kinds apart
 * again. A viewport tag marks a smartphone page, but only ahead of the block; behind "<pre>" the
 * same tag is text. Header lines are compared exactly, so a change to the style or a line end must
 * be made here too.
 */
#include "pagekind.h"

#include <gtest/gtest.h>

#include <string>

#include "testdata.h"

namespace {

using lectorel::testing::testData;

using phonepage::PageKind;
using phonepage::pageKindOf;

TEST(PageKind, HeaderEndLines) {
  EXPECT_EQ(phonepage::headerEndLine(PageKind::Classic),
            "<META content=\"For mobile telephone\" name=\"DESCRIPTION\"></head>\r\n");
  EXPECT_EQ(phonepage::headerEndLine(PageKind::Smartphone),
            "<META content=\"For mobile telephone\" name=\"DESCRIPTION\">"
            "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
            "<style>pre{font-family:sans-serif;line-height:1.4;white-space:pre-wrap;overflow-wrap:break-word}"
            "</style></head>\r\n");
}

TEST(PageKind, ToldByTheHeadOnly) {
  EXPECT_EQ(pageKindOf(testData("convert/example.htm")), PageKind::Classic);
  EXPECT_EQ(pageKindOf(testData("convert/example.smartphone.htm")), PageKind::Smartphone);
  // Classic is the answer wherever no viewport tag is found, so it does not prove that the input
  // is a page.
  EXPECT_EQ(pageKindOf(""), PageKind::Classic);
  // Text the user typed into the block is no header.
  EXPECT_EQ(pageKindOf("<html><head></head><body><pre><meta name=\"viewport\" x></pre>"), PageKind::Classic);
  // A smartphone page written before its block had a proportional font.
  EXPECT_EQ(
      pageKindOf("<html><head>\r\n<META content=\"For mobile telephone\" name=\"DESCRIPTION\">"
                 "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
                 "<style>pre{white-space:pre-wrap;overflow-wrap:break-word}</style></head>\r\n<pre>x</pre>"),
      PageKind::Smartphone);
  // A page without a block is all head.
  EXPECT_EQ(pageKindOf("Lectorel <meta name=\"viewport\" content=\"x\">"), PageKind::Smartphone);
}

}  // namespace
