/*
 * Feeds byte strings to the tokenizer and has a listener turn each callback into a short string,
 * so a test compares one list with another. The plain recorder takes hex escapes byte by byte and
 * hears nothing of malformed ones, while the derived one takes them as runs and notes the
 * malformed, so both kinds of listener are covered. The last test checks depth instead of content.
 */
#include "rtftokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rtf {
namespace {

// Writes each token as a short line, so a whole stream compares as one list.
class Recorder : public RtfListener {
public:
  std::vector<std::string> tokens;

  void groupOpen() override { tokens.push_back("{"); }
  void groupClose() override { tokens.push_back("}"); }
  void controlWord(const ControlWord& w) override {
    std::string t(1, '\\');
    t += w.name;
    if (w.parameter) t += std::to_string(*w.parameter);
    // The mark tells a space eaten as the word's delimiter from one that is text: of the two
    // spaces in "\\fs24  x" the first gives "\\fs24_" and the second stays in "text: x".
    if (w.spaceConsumed) t += "_";
    tokens.push_back(t);
  }
  void controlSymbol(char c) override { tokens.push_back(std::string("sym:") + c); }
  void hexByte(unsigned char b) override { tokens.push_back("hex:" + std::to_string(b)); }
  void text(std::string_view bytes) override { tokens.push_back("text:" + std::string(bytes)); }
  void binary(std::string_view payload) override { tokens.push_back("bin:" + std::string(payload)); }
};

std::vector<std::string> tokens(std::string_view bytes) {
  Recorder r;
  RtfTokenizer(r).tokenize(bytes);
  return r.tokens;
}

using Tokens = std::vector<std::string>;

TEST(RtfTokenizer, SplitsBytesIntoTokens) {
  struct Case {
    // A std::string, not a char pointer, because one input holds a zero byte that would end a C
    // string.
    std::string input;
    Tokens expected;
  };
  // Damaged input still has a fixed result. One hex digit makes a byte of its own (3) and the "?"
  // after it stays text; a "\\bin" count beyond the end takes what is left, and a negative one
  // takes nothing. Parameters too large for an int stop at 2147483647 or its negative.
  const std::vector<Case> cases = {
      {"{\\rtf1 a}", {"{", "\\rtf1_", "text:a", "}"}},
      {"\\fs24  x", {"\\fs24_", "text: x"}},
      {"\\cf12024 year", {"\\cf12024_", "text:year"}},
      {"\\li-720\\b", {"\\li-720", "\\b"}},
      {"\\b-x", {"\\b", "text:-x"}},
      {"\\par\r\nnext", {"\\par", "text:next"}},
      {"a\r\nb", {"text:a", "text:b"}},
      {std::string("a\0b", 3), {"text:a", "text:b"}},
      {"\\'cf\\'E8", {"hex:207", "hex:232"}},
      {"\\'3?x", {"hex:3", "text:?x"}},
      {"\\'zz", {"text:zz"}},
      {"\\\\\\{\\}\\~\\*", {"sym:\\", "sym:{", "sym:}", "sym:~", "sym:*"}},
      {"a\\\r\nb", {"text:a", "sym:\n", "text:b"}},
      {"a\\\nb", {"text:a", "sym:\n", "text:b"}},
      {"\\bin3 {}\\x", {"\\bin3_", "bin:{}\\", "text:x"}},
      {"\\bin9 ab", {"\\bin9_", "bin:ab"}},
      {"\\bin-4 ab", {"\\bin-4_", "bin:", "text:ab"}},
      {"\\bin", {"\\bin"}},
      {"end\\", {"text:end"}},
      {"\\u99999999999999999999?", {"\\u2147483647", "text:?"}},
      {"\\u-99999999999999999999?", {"\\u-2147483647", "text:?"}},
  };
  for (const Case& c : cases) EXPECT_EQ(tokens(c.input), c.expected) << c.input;
}

// Takes escapes a run at a time, as the reader does, and notes the malformed ones.
class RunRecorder : public Recorder {
public:
  void hexBytes(std::string_view bytes) override {
    std::string t = "run:";
    // Without the cast a signed char would print 0xCF as -49 instead of 207. The comma after each
    // value keeps neighbours apart.
    for (const char b : bytes) t += std::to_string(static_cast<unsigned char>(b)) + ",";
    tokens.push_back(t);
  }
  void invalidHex() override { tokens.push_back("invalid"); }
};

TEST(RtfTokenizer, EscapesThatFollowOneAnotherComeAsOneRun) {
  struct Case {
    std::string input;
    Tokens expected;
  };
  // Anything between two escapes ends the run, even a single space. A half escape does too: after
  // "\\'cf", the "\\'e" comes alone as hex:14 followed by "invalid", and "\\'e0" starts a new run.
  const std::vector<Case> cases = {
      {"\\'cf\\'E8\\'f0 \\'e0", {"run:207,232,240,", "text: ", "run:224,"}},
      {"\\'cf\\'e\\'e0", {"run:207,", "hex:14", "invalid", "run:224,"}},
      {"\\'cf\\'zz", {"run:207,", "invalid", "text:zz"}},
      {"\\'cf\\'", {"run:207,", "invalid"}},
      {"\\'cf\\'0", {"run:207,", "hex:0", "invalid"}},
      {"\\'cf\\\\'e0", {"run:207,", "sym:\\", "text:'e0"}},
      {"\\'cf\\par\\'e0", {"run:207,", "\\par", "run:224,"}},
  };
  for (const Case& c : cases) {
    RunRecorder r;
    RtfTokenizer(r).tokenize(c.input);
    EXPECT_EQ(r.tokens, c.expected) << c.input;
  }
}

TEST(RtfTokenizer, TakesDeepNestingWithoutRecursion) {
  // A tokenizer that called itself for each group would need 200,000 stack frames here. Each brace
  // must still give exactly one token.
  const std::string input = std::string(200000, '{') + std::string(200000, '}');
  Recorder r;
  RtfTokenizer(r).tokenize(input);
  EXPECT_EQ(r.tokens.size(), 400000u);
}

}  // namespace
}  // namespace rtf
