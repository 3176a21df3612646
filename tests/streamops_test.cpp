/*
 * Puts RTF and plain text through a visible editor control and compares the outcome with stored
 * files or with the readers and the writer used without the control. Text enters by the stream
 * calls or by typing, formats are merged into a selected range, and the content is written back as
 * RTF, so anything lost on the way in or out shows as a difference.
 */
#include "charformatops.h"
#include "plaintextreader.h"
#include "richeditops.h"
#include "rtfreader.h"
#include "rtfwriter.h"
#include "streamops.h"
#include "guiapp.h"
#include "testdata.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

using lectorel::testing::ensureApplication;

const fs::path kData = fs::path(LECTOREL_TEST_DATA) / "editor";

using lectorel::testing::readBytes;

class StreamOps : public ::testing::Test {
protected:
  void SetUp() override {
    ensureApplication();
    edit = std::make_unique<RichEdit>();
    edit->resize(300, 400);
    edit->show();
    // A failed assertion in SetUp also keeps the test's body from running.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(edit.get()));
  }
  // Merges the size alone, so colour and weight set earlier stay; the range is left selected.
  void format(int start, int end, int size) {
    edit->selectRange(start, end);
    mergeCharFormat(*edit, FormatScope::Selection, {.size = size});
  }
  void loadRtf(const fs::path& file) { streamInRtf(*edit, readBytes(file)); }
  void loadPlainText(const fs::path& file) { streamInPlainText(*edit, readBytes(file)); }
  std::string writtenRtf() const { return rtf::writeRtf(edit->content()); }

  std::unique_ptr<RichEdit> edit;
};

TEST_F(StreamOps, WorkedExampleFormattedThroughTheControl) {
  // A line end and a tab count as one position each: "world" is at 8 to 13, "x" at 16 to 17 and
  // "end" at 19 to 22.
  setValue(*edit, QString::fromUtf8("Привет, world!\n\tx ёend"));
  mergeCharFormat(*edit, FormatScope::WholeText, {.color = doc::Color{128, 0, 0}});
  format(0, 14, 12);
  edit->selectRange(8, 13);
  setBold(*edit, true);
  edit->selectRange(16, 17);
  setUnderline(*edit, true);
  format(19, 22, 8);
  EXPECT_TRUE(lectorel::testing::matchesGolden(writtenRtf(), "editor/worked-example.rtf"));
}

TEST_F(StreamOps, RtfThroughTheControlAndBack) {
  loadRtf(kData / "worked-example.rtf");
  EXPECT_TRUE(lectorel::testing::matchesGolden(writtenRtf(), "editor/worked-example.rtf"));
}

TEST_F(StreamOps, PlainTextInTheDefaultFormat) {
  loadPlainText(kData / "cyrillic.txt");
  EXPECT_EQ(edit->toPlainText(), QString::fromUtf8("Привет, мир!\nВторая\tстрока\nтретья\nё"));
  // The whole text is selected, so the format read back answers for all of it.
  edit->selectRange(0, -1);
  EXPECT_EQ(charFormatOf(*edit), (FontRecord{"Arial", 9, false, false, {0, 0, 0}, false, false, 204}));
  // The control must add nothing of its own: its RTF equals that of the same file read straight
  // into a document.
  EXPECT_EQ(writtenRtf(),
            rtf::writeRtf(rtf::readPlainText(readBytes(kData / "cyrillic.txt"), doc::CharFormat{})));
}

TEST_F(StreamOps, ImportedPageStreamsInWithItsFormats) {
  loadRtf(kData / "imported-page.rtf");
  const doc::Document d = edit->content();
  // Without paragraphs the loops below would compare nothing and pass.
  ASSERT_GE(d.paragraphs.size(), 3u);
  for (const auto& p : d.paragraphs)
    for (const auto& run : p.runs) EXPECT_EQ(run.format.color, (doc::Color{128, 0, 0}));
  const QString text = edit->toPlainText();
  EXPECT_TRUE(text.startsWith(QString::fromUtf8(" Привет, world!\n")));
  const int world = static_cast<int>(text.indexOf("world"));
  edit->selectRange(world, world + 5);
  EXPECT_EQ(charFormatOf(*edit), (FontRecord{"Arial", 12, true, false, {128, 0, 0}, false, false, 204}));
  const int x = static_cast<int>(text.indexOf("x"));
  edit->selectRange(x, x + 1);
  EXPECT_EQ(charFormatOf(*edit), (FontRecord{"Arial", 9, false, false, {128, 0, 0}, true, false, 204}));
  const int yo = static_cast<int>(text.indexOf(QString::fromUtf8("ё")));
  ASSERT_GT(yo, x);
  const int end = static_cast<int>(text.indexOf("end"));
  edit->selectRange(end, end + 3);
  EXPECT_EQ(charFormatOf(*edit).size, 8);
}

TEST_F(StreamOps, ControlAndModelWriteTheSameRtfForTheCorpus) {
  const fs::path corpus = fs::path(LECTOREL_SHARED_DIR) / "corpus" / "rtf";
  // The corpus is optional, so the test is skipped without it.
  if (!fs::is_directory(corpus)) GTEST_SKIP() << "no third-party corpus at " << corpus;
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(corpus)) {
    if (entry.path().extension() != ".rtf") continue;
    ++files;
    loadRtf(entry.path());
    EXPECT_EQ(writtenRtf(), rtf::writeRtf(rtf::readRtf(readBytes(entry.path())))) << entry.path();
  }
  // A corpus folder without RTF files would otherwise pass with nothing compared.
  EXPECT_GT(files, 0);
}

TEST_F(StreamOps, AnEmptyTextFormatsWordByWord) {
  // An empty text file once left the control in a mode where bolding one word bolded the
  // whole text.
  loadPlainText(kData / "empty.txt");
  EXPECT_EQ(edit->textLength(), 0);
  edit->setFocus();
  // Typed and not set, the text takes whatever format the empty load left at the caret.
  QTest::keyClicks(edit->viewport(), "one two");
  edit->selectRange(0, 3);
  setBold(*edit, true);
  edit->selectRange(4, 7);
  EXPECT_FALSE(charFormatOf(*edit).bold);
}

TEST_F(StreamOps, StreamInReplacesEverythingOnce) {
  setValue(*edit, "old text");
  edit->selectRange(2, 5);
  // Attached after the text and the selection are set, so that only the load is counted.
  QSignalSpy spy(edit.get(), &RichEdit::caretOrSelectionChanged);
  loadRtf(kData / "worked-example.rtf");
  EXPECT_EQ(spy.count(), 1);
  EXPECT_EQ(selectionRange(*edit), (SelRange{0, 0}));
  EXPECT_FALSE(edit->document()->isModified());
  // A load leaves nothing to step back to: the old text must not return.
  edit->stepHistory(true);
  EXPECT_TRUE(edit->toPlainText().startsWith(QString::fromUtf8("Привет")));
}

TEST_F(StreamOps, ALongFileLoadsWhole) {
  std::string big;
  while (big.size() < 530000)
    big += "\xcf\xf0\xe8\xe2\xe5\xf2 \xec\xe8\xf0 0123456789 abcdefghij klmnopqrst uvwxyz\r\n";
  streamInPlainText(*edit, big);
  // A line has 52 bytes, so 10193 lines are needed to reach 530000. Its CR LF becomes one
  // character in the control, which leaves about 10193 * 51 = 519843 positions; a load cut short
  // at some limit would fall below the bound.
  EXPECT_GT(edit->textLength(), 510000);
  EXPECT_EQ(edit->content(), rtf::readPlainText(big, edit->defaultFormat()));
}

}  // namespace
