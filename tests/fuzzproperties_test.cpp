/*
 * Runs the fuzz targets' property checks as ordinary tests on stored inputs, and tests the helpers
 * those checks rest on. A check takes raw bytes and gives back an empty verdict when the
 * properties hold or a message about the broken one. Stored files go in as they are; for the page
 * property, pseudo-random bytes are turned into documents. Two further tests make sure that the
 * generator produces a varied enough document and that the UTF-8 check accepts and refuses the
 * right sequences.
 */
#include "fuzzproperties.h"

#include "documentproperty.h"
#include "testdata.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;

using lectorel::testing::readBytes;

// Every input the fuzzers ever caught stays here, under the target that caught it.
TEST(FuzzRegressions, EveryCaughtInputNowHoldsItsProperties) {
  const fs::path root = fs::path(LECTOREL_TEST_DATA) / "fuzz-regressions";
  int inputs = 0;
  for (const fuzzcheck::Target& target : fuzzcheck::targets()) {
    const fs::path folder = root / target.name;
    // A target without a folder has no caught inputs yet, which is fine.
    if (!fs::is_directory(folder)) continue;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
      const fuzzcheck::Verdict broken = target.check(readBytes(entry.path()));
      EXPECT_FALSE(broken) << target.name << " " << entry.path().filename() << ": " << broken.value_or("");
      ++inputs;
    }
  }
  // A wrong data path would make the loop skip every target and pass; requiring at least one input
  // turns that into a failure.
  EXPECT_GT(inputs, 0);
}

// The seeds the fuzzers start from must already pass, or a run would only
// ever report them.
TEST(FuzzRegressions, SeedsHoldEveryProperty) {
  std::vector<fs::path> seeds;
  for (const fs::path& folder :
       {fs::path(LECTOREL_TEST_DATA), fs::path(LECTOREL_SHARED_DIR) / "corpus" / "rtf"}) {
    if (!fs::is_directory(folder)) continue;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
      if (entry.is_regular_file()) seeds.push_back(entry.path());
    }
  }
  ASSERT_FALSE(seeds.empty());
  // Each seed goes to all the targets, whatever its format, because a target has to cope with any
  // bytes.
  for (const fs::path& seed : seeds) {
    const std::string bytes = readBytes(seed);
    for (const fuzzcheck::Target& target : fuzzcheck::targets()) {
      const fuzzcheck::Verdict broken = target.check(bytes);
      EXPECT_FALSE(broken) << target.name << " " << seed << ": " << broken.value_or("");
    }
  }
}

// Documents of every kind the editor holds, saved as pages, opened and saved again.
TEST(DocumentPage, GeneratedDocumentsKeepTheirTextThroughThePage) {
  // The seed is fixed, so a failing round comes back at the same place. Inputs are 0 to 119 bytes
  // long, the empty one included.
  std::mt19937 random(2026);
  for (int round = 0; round < 3000; ++round) {
    std::string bytes(random() % 120, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    const fuzzcheck::Verdict broken = fuzzcheck::checkPage(bytes);
    // Stops at the first broken input and prints its bytes, which are enough to repeat the case.
    ASSERT_FALSE(broken) << ::testing::PrintToString(bytes) << ": " << broken.value_or("");
  }
}

TEST(DocumentPage, TheGeneratorMakesWhatThePropertyNeeds) {
  std::mt19937 random(7);
  // One long input gives the generator room to produce all the kinds looked for below; without
  // them the page test could pass on plain text alone.
  std::string bytes(4000, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  const doc::Document doc = fuzzcheck::generatedDocument(bytes);
  std::u16string text;
  bool bold = false, underline = false, italic = false, blue = false;
  std::set<int> sizes;
  for (const doc::Paragraph& p : doc.paragraphs) {
    for (const doc::Run& r : p.runs) {
      text += r.text;
      bold |= r.format.bold;
      underline |= r.format.underline;
      italic |= r.format.italic;
      blue |= r.format.color == doc::Color{0, 0, 255};
      sizes.insert(r.format.halfPoints);
    }
  }
  for (std::u16string_view wanted :
       {u"\\", u"{", u"}", u"Я", u"ё", u"«", u"→", u"é", u"\U0001F600", u"\t", u"<", u">", u"&", u"&lt;",
        u"</pre>", u"<!--", u"<b>", u"\\'cf", u"&#92;"}) {
    EXPECT_NE(text.find(wanted), std::u16string::npos) << std::string(wanted.begin(), wanted.end());
  }
  EXPECT_TRUE(bold && underline && italic && blue);
  // Equality of the sets works both ways: each of the four sizes must occur, and no other may.
  EXPECT_EQ(sizes, (std::set<int>{16, 18, 20, 24}));
  EXPECT_TRUE(std::any_of(doc.paragraphs.begin(), doc.paragraphs.end(),
                          [](const doc::Paragraph& p) { return p.runs.empty(); }));
}

TEST(FuzzProperties, Utf8Validity) {
  // The text with a zero byte needs its length, 3, spelled out, since a view made from a bare
  // literal would end at the zero. Among the refused ones, C0 AF spells a slash in two bytes where
  // one is enough.
  const struct {
    std::string_view bytes;
    bool valid;
  } cases[] = {
      {"", true},
      {std::string_view("a\0b", 3), true},
      {"Привет €", true},
      {"\xF0\x9F\x98\x80", true},
      {"\x80", false},
      {"\xC0\xAF", false},          // overlong
      {"\xED\xA0\x80", false},      // surrogate
      {"\xF4\x90\x80\x80", false},  // past U+10FFFF
      {"\xD0", false},              // cut short
  };
  for (const auto& c : cases) EXPECT_EQ(fuzzcheck::isValidUtf8(c.bytes), c.valid) << c.bytes;
}

}  // namespace
