#include "runeach.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "converttool.h"
#include "fileio.h"
#include "tempfolder.h"

namespace {

namespace fs = std::filesystem;
using cli::ExitCode;

TEST(RunEach, RunsEveryIndexOnceWhateverTheJobs) {
  for (const unsigned jobs : {1u, 2u, 7u, 64u}) {
    for (const std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{5}, std::size_t{300}}) {
      std::vector<std::atomic<int>> runs(count);
      cli::runEach(count, jobs, [&](std::size_t i) { ++runs[i]; });
      for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(runs[i].load(), 1) << jobs << " jobs, index " << i;
    }
  }
  EXPECT_GE(cli::defaultJobs(), 1u);
}

/// What a run of the converter left: its exit status, what it printed and every file it wrote.
struct RunResult {
  ExitCode code = ExitCode::Ok;
  std::string out;
  std::string err;
  std::map<std::string, std::string> files;  // name in the output folder -> bytes
  bool operator==(const RunResult&) const = default;
};

// Inputs of every ending: texts, RTF and pages that convert, one the reader mends, pages refused,
// a missing file, a name of no known kind, two inputs with one output, one input spelt twice, and
// an output that cannot be written.
class ParallelConversion : public lectorel::testing::TempFolder {
protected:
  void SetUp() override {
    TempFolder::SetUp();
    fs::create_directories(dir_ / "in" / "sub");
    for (int i = 0; i < 40; ++i) {
      std::string text;
      for (int line = 0; line < 20 + 37 * i; ++line)
        text += "Строка " + std::to_string(line) + " текста, & <b>\r\n";
      put("in/text" + std::to_string(i) + ".txt", text);
    }
    put("in/styled.rtf",
        "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0 Arial;}}\\f0\\fs18 \\'cf\\'f0\\b \\'e8\\b0\\par}");
    put("in/torn.rtf", "a}b\\'zz{\\b c");
    put("in/page.htm", pageOf("in/styled.rtf"));
    put("in/foreign.htm", "<html><body>not ours</body></html>");
    put("in/empty.htm", "");
    put("in/notes.doc", std::string("\x7F" "ELF\x02\x01\x01\0\0\0", 10));  // no text
    put("in/twice.txt", "first of two");
    put("in/twice.rtf", "{\\rtf1 second of two}");
    put("in/taken.txt", "its output is a folder");
    inputs = {"sub/../text0.txt", "missing.rtf"};
    for (int i = 0; i < 40; ++i) inputs.push_back("text" + std::to_string(i) + ".txt");
    for (const char* name : {"styled.rtf", "torn.rtf", "page.htm", "foreign.htm", "empty.htm", "notes.doc",
                             "twice.txt", "twice.rtf", "taken.txt", "text7.txt"})
      inputs.push_back(name);
    for (std::string& input : inputs) input = path("in/" + input);
  }

  void put(const std::string& name, const std::string& bytes) const {
    ASSERT_TRUE(files::writeFileAtomically(path(name), bytes)) << name;
  }

  std::string pageOf(const std::string& name) {
    std::ostringstream out, err;
    fs::create_directories(dir_ / "seed");
    cli::runConvertTool({"page", path(name), "-d", path("seed")}, out, err);
    return files::readWholeFile(path("seed/" + fs::path(name).stem().string() + ".htm")).bytes;
  }

  // One run into a fresh output folder, whose "taken" output is a folder already.
  RunResult run(std::vector<std::string> args, const std::string& jobs) {
    fs::remove_all(dir_ / "out");
    fs::create_directories(dir_ / "out" / "taken.htm");
    fs::create_directories(dir_ / "out" / "taken.fb2");
    args.insert(args.end(), inputs.begin(), inputs.end());
    args.insert(args.end(), {"-d", path("out"), "-j", jobs});
    std::ostringstream out, err;
    RunResult result;
    result.code = cli::runConvertTool(args, out, err);
    result.out = out.str();
    result.err = err.str();
    for (const auto& entry : fs::directory_iterator(dir_ / "out")) {
      const std::string name = entry.path().filename().string();
      result.files[name] = entry.is_directory() ? "(folder)" : files::readWholeFile(entry.path()).bytes;
    }
    return result;
  }

  std::vector<std::string> inputs;
};

TEST_F(ParallelConversion, PagesAreTheBytesAndMessagesOfOneAtATime) {
  const RunResult alone = run({"page"}, "1");
  EXPECT_EQ(alone.code, ExitCode::Failure);
  std::string names;
  for (const auto& [name, bytes] : alone.files) names += name + " ";
  // 40 texts, styled, torn, page, the other program's web page, twice, two folders
  EXPECT_EQ(alone.files.size(), 47u) << names;
  EXPECT_NE(alone.err.find("already the page of " + path("in/sub/../text0.txt")), std::string::npos);
  EXPECT_NE(alone.err.find("cannot convert " + path("in/notes.doc") + ": not a text file"), std::string::npos);
  EXPECT_NE(alone.err.find("repaired " + path("in/torn.rtf")), std::string::npos);
  for (const char* jobs : {"2", "8", "64"}) {
    EXPECT_EQ(run({"page"}, jobs), alone) << jobs << " jobs";
  }
}

TEST_F(ParallelConversion, BooksAreTheBytesAndMessagesOfOneAtATime) {
  const RunResult alone = run({"book", "--fb2"}, "1");
  EXPECT_EQ(alone.code, ExitCode::Failure);
  EXPECT_NE(alone.err.find("already the book of " + path("in/twice.txt")), std::string::npos);
  for (const char* jobs : {"3", "16"}) {
    EXPECT_EQ(run({"book", "--fb2"}, jobs), alone) << jobs << " jobs";
  }
}

}  // namespace
