// The corpus of tests/data/structure/corpus: texts in the layouts plain texts come in, each beside
// its true paragraphs and headings. Prints how many the structure step recovers, before and after.

#include "utf8.h"
#include "textstructure.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bookchapters.h"
#include "cp1251.h"
#include "plaintextreader.h"
#include "testdata.h"

namespace structure {
namespace {

namespace fs = std::filesystem;
using lectorel::testing::readBytes;

bool isSpace(char32_t ch) { return ch == U' ' || ch == U'\t' || ch == U'\u00A0' || ch == U'\u2028'; }

// Runs of spaces as one, none at either end: how a reader app shows a paragraph.
std::string normalised(std::u16string_view text) {
  std::string out;
  bool spaceDue = false;
  for (char16_t ch : text) {
    if (isSpace(ch)) {
      spaceDue = true;
      continue;
    }
    if (spaceDue && !out.empty()) out += ' ';
    spaceDue = false;
    codec::appendUtf8(out, ch);
  }
  return out;
}

std::u16string utf16(const std::string& utf8) {
  const doc::Document line = rtf::readPlainText(utf8, doc::CharFormat{});
  std::u16string text;
  for (const doc::Run& run : line.paragraphs.front().runs) text += run.text;
  return text;
}

/// What a reader of the text takes for its paragraphs and headings.
struct Truth {
  std::vector<std::string> paragraphs;  // headings among them
  std::vector<std::string> headings;
};

Truth truthOf(const fs::path& file) {
  Truth truth;
  std::string text = readBytes(file);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (line.empty()) continue;
    const bool heading = line.starts_with("# ");
    if (heading || line.starts_with("> ")) line.erase(0, 2);
    for (std::size_t at = line.find(" / "); heading && at != std::string::npos; at = line.find(" / "))
      line.replace(at, 3, " ");
    const std::string paragraph = normalised(utf16(line));
    truth.paragraphs.push_back(paragraph);
    if (heading) truth.headings.push_back(paragraph);
  }
  return truth;
}

/// How much of the truth a document shows.
struct Score {
  std::size_t paragraphs = 0;  // true paragraphs that are paragraphs of the document
  std::size_t butHyphens = 0;  // the same, hyphens left out on both sides
  std::size_t headings = 0;    // true headings that are headings of the document
  std::size_t falseHeadings = 0;
};

// A word broken at a line end keeps its hyphen unless the text has it whole elsewhere; without
// hyphens, what else the structure step missed shows.
std::string withoutHyphens(std::string text) {
  std::erase(text, '-');
  return text;
}

Score scoreOf(const doc::Document& document, const Truth& truth, bool tellMisses = false) {
  const Settings settings;
  std::map<std::string, int> shown;
  std::map<std::string, int> shownButHyphens;
  std::map<std::string, int> headings;
  for (const doc::Paragraph& paragraph : document.paragraphs) {
    std::u16string text;
    bool large = !paragraph.runs.empty();
    for (const doc::Run& run : paragraph.runs) {
      text += run.text;
      large = large && run.format.halfPoints == settings.pageSizes[0] * 2;
    }
    const std::string line = normalised(text);
    ++shown[line];
    ++shownButHyphens[withoutHyphens(line)];
    if (large) ++headings[line];
  }
  Score score;
  // LECTOREL_CORPUS_MISSES=1 names every true paragraph the document lacks.
  const bool tell = tellMisses && std::getenv("LECTOREL_CORPUS_MISSES") != nullptr;
  for (const std::string& paragraph : truth.paragraphs) {
    if (shownButHyphens[withoutHyphens(paragraph)]-- > 0) ++score.butHyphens;
    if (shown[paragraph]-- > 0)
      ++score.paragraphs;
    else if (tell)
      std::printf("  missing: %s\n", paragraph.c_str());
  }
  for (const std::string& heading : truth.headings)
    if (headings[heading]-- > 0) ++score.headings;
  for (const auto& [text, left] : headings)
    score.falseHeadings += static_cast<std::size_t>(std::max(left, 0));
  return score;
}

double share(std::size_t part, std::size_t whole) { return whole == 0 ? 1.0 : double(part) / double(whole); }

TEST(StructureCorpus, RecoversTheTrueParagraphsAndChapters) {
  const fs::path folder = fs::path(LECTOREL_TEST_DATA) / "structure" / "corpus";
  std::vector<fs::path> texts;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.ends_with(".txt") && !name.ends_with(".truth.txt")) texts.push_back(entry.path());
  }
  std::sort(texts.begin(), texts.end());
  ASSERT_FALSE(texts.empty());
  std::printf("%-26s %6s %6s | %9s %9s %9s | %9s %9s %5s | %8s\n", "text", "lines", "true", "before", "after",
              "-hyphens", "chapters", "after", "false", "time");
  Score before;
  Score after;
  std::size_t paragraphs = 0;
  std::size_t headings = 0;
  for (const fs::path& file : texts) {
    const std::string name = file.filename().string();
    const fs::path truthFile = folder / (name.substr(0, name.find('.')) + ".truth.txt");
    const Truth truth = truthOf(truthFile);
    const doc::Document lines = rtf::readPlainText(readBytes(file), doc::CharFormat{});
    const auto start = std::chrono::steady_clock::now();
    const Structured result = prepareForReading(lines, Settings{});
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const Score was = scoreOf(lines, truth);
    const Score is = scoreOf(result.document, truth, true);
    std::printf("%-26s %6zu %6zu | %8.1f%% %8.1f%% %8.1f%% | %8.1f%% %8.1f%% %5zu | %6.2fms\n", name.c_str(),
                lines.paragraphs.size(), truth.paragraphs.size(),
                100 * share(was.paragraphs, truth.paragraphs.size()),
                100 * share(is.paragraphs, truth.paragraphs.size()),
                100 * share(is.butHyphens, truth.paragraphs.size()),
                100 * share(was.headings, truth.headings.size()),
                100 * share(is.headings, truth.headings.size()), is.falseHeadings, ms);
    before.paragraphs += was.paragraphs;
    after.paragraphs += is.paragraphs;
    after.butHyphens += is.butHyphens;
    after.headings += is.headings;
    after.falseHeadings += is.falseHeadings;
    paragraphs += truth.paragraphs.size();
    headings += truth.headings.size();
    // Each text on its own keeps most of its paragraphs and never takes text for headings.
    EXPECT_GE(share(is.paragraphs, truth.paragraphs.size()), 0.70) << name;
    EXPECT_EQ(is.falseHeadings, 0u) << name;
    // One chapter per heading, a chapter's name inside its heading.
    std::size_t titled = 0;
    for (const book::Chapter& chapter : book::splitChapters(result.document, Settings{}))
      if (chapter.heading) ++titled;
    EXPECT_EQ(titled, truth.headings.size()) << name;
  }
  std::printf("%-26s %6s %6zu | %8.1f%% %8.1f%% %8.1f%% | %9s %8.1f%% %5zu |\n", "all", "", paragraphs,
              100 * share(before.paragraphs, paragraphs), 100 * share(after.paragraphs, paragraphs),
              100 * share(after.butHyphens, paragraphs), "0.0%", 100 * share(after.headings, headings),
              after.falseHeadings);
  EXPECT_GE(share(after.paragraphs, paragraphs), 0.90);
  EXPECT_GE(share(after.butHyphens, paragraphs), 0.99);
  EXPECT_GE(share(after.headings, headings), 0.99);
}

}  // namespace
}  // namespace structure
