// One page for one document, whoever writes it: Save through the real window, the phone
// preview and `lectorel-convert page`, over the shared corpus of third-party RTF.

#include "phonepageactions.h"
#include "rtfreader.h"
#include "toolrun.h"
#include "userwindow.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testwin::readBytes;

class OnePage : public testwin::InFreshFolder {};

TEST_F(OnePage, SavePreviewAndConverterWriteTheSamePageOfEachCorpusFile) {
  const fs::path corpus = fs::path(LECTOREL_SHARED_DIR) / "corpus" / "rtf";
  // A missing corpus skips the test, but a corpus folder without any .rtf file fails it below, so
  // the comparison can't pass on nothing.
  if (!fs::is_directory(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(corpus)) {
    if (entry.is_regular_file() && entry.path().extension() == ".rtf") files.push_back(entry.path());
  }
  // Directory iteration has no fixed order; sorting keeps the number in saved/N.txt tied to the
  // same file from run to run.
  std::sort(files.begin(), files.end());
  ASSERT_FALSE(files.empty());
  ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("prog")));
  ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("saved")));
  ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("converted")));
  testwin::UserWindow w(path(QStringLiteral("prog")));
  int number = 0;
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.string());
    const std::string bytes = lectorel::testing::readBytes(file.string());
    // The document opened in the editor, as the window holds an RTF document.
    w.editor().replaceContent(rtf::readRtf(bytes));
    const std::string preview = app::currentPage(w.state);

    // Pages are saved under a running number, so equal file names in different corpus folders
    // don't meet. The dialog is answered with a .txt name and the page is read from the .htm
    // beside it.
    const QString name = path(QStringLiteral("saved/%1.txt").arg(++number));
    w.dialogs->saveAnswers = {name};
    w.click(app::kSaveButton);
    ASSERT_TRUE(w.dialogs->boxes.isEmpty()) << w.dialogs->boxes.join(u'\n').toStdString();
    const std::string saved = readBytes(path(QStringLiteral("saved/%1.htm").arg(number)));

    // The converter names its page after the input's stem, so a later file with the same stem
    // writes to the same place. The page is therefore read back before the next turn of the loop.
    const lectorel::testing::ToolRun run = lectorel::testing::runTool(
        {"page", file.string(), "-d", path(QStringLiteral("converted")).toStdString()});
    ASSERT_EQ(run.code, cli::ExitCode::Ok) << run.err;
    const std::string converted =
        readBytes(path(QStringLiteral("converted/") + QString::fromStdString(file.stem().string() + ".htm")));

    // With the saved page equal to both others, preview and converted page are equal too.
    EXPECT_EQ(saved, preview);
    EXPECT_EQ(saved, converted);
  }
}

}  // namespace
