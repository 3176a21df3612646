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
#include <QTemporaryDir>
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
    ASSERT_TRUE(dir.isValid());
    edit = std::make_unique<RichEdit>();
    edit->resize(300, 400);
    edit->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(edit.get()));
  }
  fs::path temp(const char* name) const { return fs::path(dir.path().toStdString()) / name; }
  void format(int start, int end, int size) {
    setSelection(*edit, start, end);
    const FontRecord r = charFormatOf(*edit);
    setCharFormat(*edit, FormatScope::Selection, r.face, size, r.bold, r.italic, r.color, r.underline, r.strikeOut,
               fontmask::kSize);
  }

  QTemporaryDir dir;
  std::unique_ptr<RichEdit> edit;
};

TEST_F(StreamOps, WorkedExampleFormattedThroughTheControl) {
  setValue(*edit, QString::fromUtf8("Привет, world!\n\tx ёend"));
  setSelection(*edit, 0, 1);
  const FontRecord r = charFormatOf(*edit);
  setCharFormat(*edit, FormatScope::WholeText, r.face, r.size, r.bold, r.italic, 128, r.underline, r.strikeOut);
  format(0, 14, 12);
  setSelection(*edit, 8, 13);
  setBold(*edit, true);
  setSelection(*edit, 16, 17);
  setUnderline(*edit, true);
  format(19, 22, 8);
  const fs::path out = temp("tmp.rtf");
  ASSERT_TRUE(saveToFile(*edit, out, 2));
  EXPECT_TRUE(lectorel::testing::matchesGolden(readBytes(out), "editor/worked-example.rtf"));
}

struct RoundTrip {
  const char* input;
  int inFormat;
  int outFormat;
  const char* expected;
};

TEST_F(StreamOps, FileThroughTheControlAndBack) {
  const RoundTrip cases[] = {
      {"worked-example.rtf", 2, 2, "worked-example.rtf"},
      {"cyrillic.txt", 1, 1, "cyrillic.written.txt"},
      {"empty.txt", 1, 1, "empty.txt"},
  };
  for (const RoundTrip& c : cases) {
    ASSERT_TRUE(loadFromFile(*edit, kData / c.input, c.inFormat)) << c.input;
    const fs::path out = temp("out");
    ASSERT_TRUE(saveToFile(*edit, out, c.outFormat)) << c.input;
    EXPECT_TRUE(lectorel::testing::matchesGolden(readBytes(out), std::string("editor/") + c.expected))
        << c.input;
  }
}

TEST_F(StreamOps, PlainTextInTheDefaultFormat) {
  ASSERT_TRUE(loadFromFile(*edit, kData / "cyrillic.txt", 1));
  EXPECT_EQ(edit->toPlainText(), QString::fromUtf8("Привет, мир!\nВторая\tстрока\nтретья\nё"));
  setSelection(*edit, 0, -1);
  EXPECT_EQ(charFormatOf(*edit), (FontRecord{"Arial", 9, false, false, 0, false, false, 204}));
  const fs::path out = temp("tmp.rtf");
  ASSERT_TRUE(saveToFile(*edit, out, 2));
  EXPECT_EQ(readBytes(out),
            rtf::writeRtf(rtf::readPlainText(readBytes(kData / "cyrillic.txt"), rtf::CharFormat{})));
}

TEST_F(StreamOps, ImportedPageStreamsInWithItsFormats) {
  ASSERT_TRUE(loadFromFile(*edit, kData / "imported-page.rtf", 2));
  const rtf::Document d = edit->content();
  ASSERT_GE(d.paragraphs.size(), 3u);
  for (const auto& p : d.paragraphs)
    for (const auto& run : p.runs) EXPECT_EQ(run.format.color, (rtf::Color{128, 0, 0}));
  const QString text = edit->toPlainText();
  EXPECT_TRUE(text.startsWith(QString::fromUtf8(" Привет, world!\n")));
  const int world = static_cast<int>(text.indexOf("world"));
  setSelection(*edit, world, world + 5);
  EXPECT_EQ(charFormatOf(*edit), (FontRecord{"Arial", 12, true, false, 128, false, false, 204}));
  const int x = static_cast<int>(text.indexOf("x"));
  setSelection(*edit, x, x + 1);
  EXPECT_EQ(charFormatOf(*edit), (FontRecord{"Arial", 9, false, false, 128, true, false, 204}));
  const int yo = static_cast<int>(text.indexOf(QString::fromUtf8("ё")));
  ASSERT_GT(yo, x);
  const int end = static_cast<int>(text.indexOf("end"));
  setSelection(*edit, end, end + 3);
  EXPECT_EQ(charFormatOf(*edit).size, 8);
}

TEST_F(StreamOps, ControlAndModelWriteTheSameRtfForTheCorpus) {
  const fs::path corpus = fs::path(LECTOREL_SHARED_DIR) / "corpus" / "rtf";
  if (!fs::is_directory(corpus)) GTEST_SKIP() << "no third-party corpus at " << corpus;
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(corpus)) {
    if (entry.path().extension() != ".rtf") continue;
    ++files;
    ASSERT_TRUE(loadFromFile(*edit, entry.path(), 2)) << entry.path();
    const fs::path out = temp("corpus.rtf");
    ASSERT_TRUE(saveToFile(*edit, out, 2));
    EXPECT_EQ(readBytes(out), rtf::writeRtf(rtf::readRtf(readBytes(entry.path())))) << entry.path();
  }
  EXPECT_GT(files, 0);
}

TEST_F(StreamOps, AfterAnyStreamTheControlIsRich) {
  // An empty text file used to leave the control in plain-text mode, where bolding one word
  // bolded the whole text.
  ASSERT_TRUE(loadFromFile(*edit, kData / "empty.txt", 1));
  EXPECT_EQ(edit->textLength(), 0);
  EXPECT_EQ(edit->textMode(), RichEdit::TextMode::Rich);
  edit->setFocus();
  QTest::keyClicks(edit->viewport(), "one two");
  setSelection(*edit, 0, 3);
  setBold(*edit, true);
  setSelection(*edit, 4, 7);
  EXPECT_FALSE(charFormatOf(*edit).bold);
  // A missing file as well, and a plain-text control before the stream.
  setValue(*edit, " ");
  ASSERT_TRUE(setTextMode(*edit, RichEdit::TextMode::Plain));
  EXPECT_FALSE(loadFromFile(*edit, temp("missing.txt"), 1));
  EXPECT_EQ(edit->textMode(), RichEdit::TextMode::Rich);
  ASSERT_TRUE(setTextMode(*edit, RichEdit::TextMode::Plain));
  ASSERT_TRUE(loadFromFile(*edit, kData / "cyrillic.txt", 1));
  EXPECT_EQ(edit->textMode(), RichEdit::TextMode::Rich);
}

TEST_F(StreamOps, StreamInReplacesEverythingOnce) {
  setValue(*edit, "old text");
  setSelection(*edit, 2, 5);
  QSignalSpy spy(edit.get(), &RichEdit::caretOrSelectionChanged);
  ASSERT_TRUE(loadFromFile(*edit, kData / "worked-example.rtf", 2));
  EXPECT_EQ(spy.count(), 1);
  EXPECT_EQ(selectionRange(*edit), (SelRange{0, 0}));
  EXPECT_FALSE(isModified(*edit));
  undoEdit(*edit);
  EXPECT_TRUE(edit->toPlainText().startsWith(QString::fromUtf8("Привет")));
}

TEST_F(StreamOps, MissingFileReadsAsEmpty) {
  setValue(*edit, "old text");
  EXPECT_FALSE(loadFromFile(*edit, temp("missing.rtf"), 2));
  EXPECT_EQ(edit->textLength(), 0);
}

TEST_F(StreamOps, WriteFailuresAreReported) {
  setValue(*edit, "text");
  EXPECT_FALSE(saveToFile(*edit, temp("no-such-dir") / "tmp.rtf", 2));
  EXPECT_FALSE(saveToFile(*edit, fs::path(dir.path().toStdString()), 2));
  EXPECT_FALSE(fs::exists(temp("no-such-dir")));
}

TEST_F(StreamOps, SavingTwiceReplacesTheFile) {
  setValue(*edit, "text");
  const fs::path out = temp("tmp.rtf");
  ASSERT_TRUE(saveToFile(*edit, out, 2));
  const std::string once = readBytes(out);
  ASSERT_TRUE(saveToFile(*edit, out, 2));
  EXPECT_EQ(readBytes(out), once);
}

TEST_F(StreamOps, ALongFileLoadsWhole) {
  std::string big;
  while (big.size() < 530000)
    big += "\xcf\xf0\xe8\xe2\xe5\xf2 \xec\xe8\xf0 0123456789 abcdefghij klmnopqrst uvwxyz\r\n";
  const fs::path file = temp("big.txt");
  std::ofstream(file, std::ios::binary) << big;
  ASSERT_TRUE(loadFromFile(*edit, file, 1));
  EXPECT_GT(edit->textLength(), 510000);
  const fs::path out = temp("big.out");
  ASSERT_TRUE(saveToFile(*edit, out, 1));
  EXPECT_TRUE(readBytes(out) == big);
}

}  // namespace
