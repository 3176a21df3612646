// The converter against a real filesystem that fills up or turns read-only
// mid-run: a small tmpfs of our own, where the machine lets us mount one.
#include "fileio.h"

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "shellstatus.h"
#include "testdata.h"

namespace {

namespace fs = std::filesystem;
using files::readWholeFile;
using files::writeFileAtomically;

// What a run of the tool leaves to check: its exit status, -1 until run() fills it in, and the
// text it wrote to stderr.
struct ProgramRun {
  int code = -1;
  std::string err;
};

// Inputs and the captured stderr stay in the work folder, outside the mounted disk, so they take
// none of its 64 KB and can still be written when it is full or read-only.
class ConverterFaults : public ::testing::Test {
protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char work[] = "/tmp/lectorel-faults-XXXXXX";
    ASSERT_NE(::mkdtemp(work), nullptr);
    work_ = work;
    disk_ = work_ + "/disk";
    fs::create_directory(disk_);
    // Mounting needs privileges, so a refusal skips the test instead of failing it. TearDown still
    // runs after a skip, which is why mounted_ is set only once the mount has succeeded.
    if (::mount("tmpfs", disk_.c_str(), "tmpfs", 0, "size=64k,mode=0777") != 0) {
      GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
    }
    mounted_ = true;
  }

  void TearDown() override {
    // The disk has to go first, since remove_all cannot remove a mount point. MNT_DETACH unhooks
    // it even if something still holds it open.
    if (mounted_) ::umount2(disk_.c_str(), MNT_DETACH);
    std::error_code ignored;
    fs::remove_all(work_, ignored);
  }

  ProgramRun run(const std::string& arguments) {
    const std::string err = work_ + "/stderr";
    // The arguments reach a shell unquoted, so paths must hold no spaces or shell characters. A
    // new run overwrites the stderr file of the one before.
    const int code = lectorel::testing::shellStatus(std::string(LECTOREL_CONVERT_TOOL) + " " + arguments +
                                                    " >/dev/null 2>" + err);
    return {code, lectorel::testing::readBytes(err)};
  }

  std::vector<std::string> namesOnDisk() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(disk_)) names.push_back(entry.path().filename());
    // directory_iterator promises no order; sorting lets the tests compare whole lists.
    std::sort(names.begin(), names.end());
    return names;
  }

  // An RTF whose page is far larger than the whole disk.
  std::string largeInput() {
    std::string rtf =
        "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049{\\fonttbl{\\f0\\fnil\\fcharset204 Arial;}}\r\n"
        "\\viewkind4\\uc1\\pard\\f0\\fs18 ";
    // A pass adds 49 bytes of RTF but 18 visible characters, so the page's text alone takes at
    // least 4000 * 18 = 72000 bytes against the disk's 65536.
    for (int i = 0; i < 4000; ++i) rtf += "\\'cf\\'f0\\'e8\\'e2\\'e5\\'f2, world \\b bold\\b0 \\par\r\n";
    rtf += "}\r\n";
    const std::string path = work_ + "/large.rtf";
    // EXPECT, because the ASSERT macros return without a value and do not compile in a function
    // that returns a string.
    EXPECT_TRUE(writeFileAtomically(path, rtf));
    return path;
  }

  std::string work_;
  std::string disk_;
  bool mounted_ = false;
};

TEST_F(ConverterFaults, DiskFullMidWriteKeepsTheOldPage) {
  const std::string page = disk_ + "/page.htm";
  ASSERT_TRUE(writeFileAtomically(page, "the old page"));
  const ProgramRun r = run("export " + largeInput() + " " + page);
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.err, "lectorel-convert: cannot write " + page + ": No space left on device\n");
  EXPECT_EQ(readWholeFile(page).bytes, "the old page");
  EXPECT_EQ(namesOnDisk(), std::vector<std::string>{"page.htm"});  // no temporary left taking the space
  // Room for another 16 KB, a quarter of the disk, shows that the failed write gave its space
  // back.
  EXPECT_TRUE(writeFileAtomically(disk_ + "/small.htm", std::string(16 * 1024, 'x')));
}

// Many inputs on many jobs: every page fails as it does one at a time, in the inputs' order, and
// neither a temporary nor a folder the batch staged its pages in is left taking the space.
TEST_F(ConverterFaults, DiskFullUnderABatchFailsEachPageAsOneJobDoes) {
  const std::string large = largeInput();
  std::string inputs;
  std::vector<std::string> pages;
  for (const char* name : {"one", "two", "three", "four", "five"}) {
    const std::string input = work_ + "/" + name + ".rtf";
    fs::copy_file(large, input);
    inputs += " " + input;
    pages.push_back(std::string(name) + ".htm");
    ASSERT_TRUE(writeFileAtomically(disk_ + "/" + pages.back(), "the old page"));
  }
  // Sorted to match namesOnDisk(): five, four, one, three, two. The inputs string keeps the order
  // given, which the messages follow.
  std::sort(pages.begin(), pages.end());
  // The one-job run is the reference: its status and stderr must come back byte for byte from the
  // parallel runs. five.htm is the last input, so its message shows that the batch went on after
  // earlier failures.
  const ProgramRun alone = run("page -j 1 -d " + disk_ + inputs);
  EXPECT_EQ(alone.code, 2);
  EXPECT_NE(alone.err.find("cannot write " + disk_ + "/five.htm: No space left on device\n"),
            std::string::npos)
      << alone.err;
  // Two jobs have to share the five inputs; five jobs can take one input apiece.
  for (const char* jobs : {"2", "5"}) {
    const ProgramRun together = run("page -j " + std::string(jobs) + " -d " + disk_ + inputs);
    EXPECT_EQ(together.code, alone.code) << jobs << " jobs";
    EXPECT_EQ(together.err, alone.err) << jobs << " jobs";
    EXPECT_EQ(namesOnDisk(), pages) << jobs << " jobs";
    for (const std::string& page : pages) EXPECT_EQ(readWholeFile(disk_ + "/" + page).bytes, "the old page");
  }
}

TEST_F(ConverterFaults, ReadOnlyFolderKeepsTheOldOutput) {
  const std::string rtf = disk_ + "/back.rtf";
  ASSERT_TRUE(writeFileAtomically(rtf, "the old rtf"));
  ASSERT_TRUE(writeFileAtomically(work_ + "/in.htm", lectorel::testing::testData("convert/example.htm")));
  // A remount changes the flags but keeps the files, so the old rtf has to be written before this.
  // A read-only mount refuses writes even to root.
  ASSERT_EQ(::mount("tmpfs", disk_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k"), 0)
      << std::strerror(errno);
  const ProgramRun r = run("import " + work_ + "/in.htm " + rtf);
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.err, "lectorel-convert: cannot write " + rtf + ": Read-only file system\n");
  EXPECT_EQ(readWholeFile(rtf).bytes, "the old rtf");
  EXPECT_EQ(namesOnDisk(), std::vector<std::string>{"back.rtf"});
}

// An input that went away after it was chosen: only its link is left.
TEST_F(ConverterFaults, VanishedInputWritesNothing) {
  const std::string input = disk_ + "/in.rtf";
  ASSERT_TRUE(writeFileAtomically(work_ + "/real.rtf", "{\\rtf1 x}"));
  // Opening a dangling link fails as a missing file, yet the folder still lists the link, hence
  // in.rtf in the final check.
  fs::create_symlink(work_ + "/real.rtf", input);
  fs::remove(work_ + "/real.rtf");
  const ProgramRun r = run("export " + input + " " + disk_ + "/out.htm");
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.err, "lectorel-convert: cannot read " + input + ": No such file or directory\n");
  EXPECT_EQ(namesOnDisk(), std::vector<std::string>{"in.rtf"});
}

}  // namespace
