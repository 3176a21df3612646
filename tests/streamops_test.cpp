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
    SETSELRANGE(*edit, start, end);
    const FontRecord r = GETFONTRTF(*edit);
    SETFONTRTF(*edit, RANGESELRTF(*edit), r.face, size, r.bold, r.italic, r.color, r.underline, r.strikeOut,
               fontmask::kSize);
  }

  QTemporaryDir dir;
  std::unique_ptr<RichEdit> edit;
};

TEST_F(StreamOps, WorkedExampleFormattedThroughTheControl) {
  SETVALUERTF(*edit, QString::fromUtf8("Привет, world!\n\tx ёend"));
  SETSELRANGE(*edit, 0, 1);
  const FontRecord r = GETFONTRTF(*edit);
  SETFONTRTF(*edit, -1, r.face, r.size, r.bold, r.italic, 128, r.underline, r.strikeOut);
  format(0, 14, 12);
  SETSELRANGE(*edit, 8, 13);
  SETFONTBOLDRTF(*edit, true);
  SETSELRANGE(*edit, 16, 17);
  SETFONTUNDERLINERTF(*edit, true);
  format(19, 22, 8);
  const fs::path out = temp("tmp.rtf");
  ASSERT_TRUE(STREAMOUT(*edit, out, 2));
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
    ASSERT_TRUE(STREAMIN(*edit, kData / c.input, c.inFormat)) << c.input;
    const fs::path out = temp("out");
    ASSERT_TRUE(STREAMOUT(*edit, out, c.outFormat)) << c.input;
    EXPECT_TRUE(lectorel::testing::matchesGolden(readBytes(out), std::string("editor/") + c.expected))
        << c.input;
  }
}

TEST_F(StreamOps, PlainTextInTheDefaultFormat) {
  ASSERT_TRUE(STREAMIN(*edit, kData / "cyrillic.txt", 1));
  EXPECT_EQ(edit->toPlainText(), QString::fromUtf8("Привет, мир!\nВторая\tстрока\nтретья\nё"));
  SETSELRANGE(*edit, 0, -1);
  EXPECT_EQ(GETFONTRTF(*edit), (FontRecord{"Arial", 9, false, false, 0, false, false, 204}));
  const fs::path out = temp("tmp.rtf");
  ASSERT_TRUE(STREAMOUT(*edit, out, 2));
  EXPECT_EQ(readBytes(out),
            rtf::writeRtf(rtf::readPlainText(readBytes(kData / "cyrillic.txt"), rtf::CharFormat{})));
}

TEST_F(StreamOps, ImportedPageStreamsInWithItsFormats) {
  ASSERT_TRUE(STREAMIN(*edit, kData / "imported-page.rtf", 2));
  const rtf::Document d = edit->content();
  ASSERT_GE(d.paragraphs.size(), 3u);
  for (const auto& p : d.paragraphs)
    for (const auto& run : p.runs) EXPECT_EQ(run.format.color, (rtf::Color{128, 0, 0}));
  const QString text = edit->toPlainText();
  EXPECT_TRUE(text.startsWith(QString::fromUtf8(" Привет, world!\n")));
  const int world = static_cast<int>(text.indexOf("world"));
  SETSELRANGE(*edit, world, world + 5);
  EXPECT_EQ(GETFONTRTF(*edit), (FontRecord{"Arial", 12, true, false, 128, false, false, 204}));
  const int x = static_cast<int>(text.indexOf("x"));
  SETSELRANGE(*edit, x, x + 1);
  EXPECT_EQ(GETFONTRTF(*edit), (FontRecord{"Arial", 9, false, false, 128, true, false, 204}));
  const int yo = static_cast<int>(text.indexOf(QString::fromUtf8("ё")));
  ASSERT_GT(yo, x);
  const int end = static_cast<int>(text.indexOf("end"));
  SETSELRANGE(*edit, end, end + 3);
  EXPECT_EQ(GETFONTRTF(*edit).size, 8);
}

TEST_F(StreamOps, ControlAndModelWriteTheSameRtfForTheCorpus) {
  const fs::path corpus = fs::path(LECTOREL_SHARED_DIR) / "corpus" / "rtf";
  if (!fs::is_directory(corpus)) GTEST_SKIP() << "no third-party corpus at " << corpus;
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(corpus)) {
    if (entry.path().extension() != ".rtf") continue;
    ++files;
    ASSERT_TRUE(STREAMIN(*edit, entry.path(), 2)) << entry.path();
    const fs::path out = temp("corpus.rtf");
    ASSERT_TRUE(STREAMOUT(*edit, out, 2));
    EXPECT_EQ(readBytes(out), rtf::writeRtf(rtf::readRtf(readBytes(entry.path())))) << entry.path();
  }
  EXPECT_GT(files, 0);
}

TEST_F(StreamOps, AfterAnyStreamTheControlIsRich) {
  // An empty text file used to leave the control in plain-text mode, where bolding one word
  // bolded the whole text.
  ASSERT_TRUE(STREAMIN(*edit, kData / "empty.txt", 1));
  EXPECT_EQ(edit->textLength(), 0);
  EXPECT_EQ(edit->textMode(), RichEdit::TextMode::Rich);
  edit->setFocus();
  QTest::keyClicks(edit->viewport(), "one two");
  SETSELRANGE(*edit, 0, 3);
  SETFONTBOLDRTF(*edit, true);
  SETSELRANGE(*edit, 4, 7);
  EXPECT_FALSE(GETFONTRTF(*edit).bold);
  // A missing file as well, and a plain-text control before the stream.
  SETVALUERTF(*edit, " ");
  ASSERT_TRUE(SETTEXTMODE(*edit, 1));
  EXPECT_FALSE(STREAMIN(*edit, temp("missing.txt"), 1));
  EXPECT_EQ(edit->textMode(), RichEdit::TextMode::Rich);
  ASSERT_TRUE(SETTEXTMODE(*edit, 1));
  ASSERT_TRUE(STREAMIN(*edit, kData / "cyrillic.txt", 1));
  EXPECT_EQ(edit->textMode(), RichEdit::TextMode::Rich);
}

TEST_F(StreamOps, StreamInReplacesEverythingOnce) {
  SETVALUERTF(*edit, "old text");
  SETSELRANGE(*edit, 2, 5);
  QSignalSpy spy(edit.get(), &RichEdit::EN_SELCHANGE);
  ASSERT_TRUE(STREAMIN(*edit, kData / "worked-example.rtf", 2));
  EXPECT_EQ(spy.count(), 1);
  EXPECT_EQ(GETSELRANGE(*edit), (SelRange{0, 0}));
  EXPECT_FALSE(MODIFYRTF(*edit));
  UNDORTF(*edit);
  EXPECT_TRUE(edit->toPlainText().startsWith(QString::fromUtf8("Привет")));
}

TEST_F(StreamOps, MissingFileReadsAsEmpty) {
  SETVALUERTF(*edit, "old text");
  EXPECT_FALSE(STREAMIN(*edit, temp("missing.rtf"), 2));
  EXPECT_EQ(edit->textLength(), 0);
}

TEST_F(StreamOps, WriteFailuresAreReported) {
  SETVALUERTF(*edit, "text");
  EXPECT_FALSE(STREAMOUT(*edit, temp("no-such-dir") / "tmp.rtf", 2));
  EXPECT_FALSE(STREAMOUT(*edit, fs::path(dir.path().toStdString()), 2));
  EXPECT_FALSE(fs::exists(temp("no-such-dir")));
}

TEST_F(StreamOps, SavingTwiceReplacesTheFile) {
  SETVALUERTF(*edit, "text");
  const fs::path out = temp("tmp.rtf");
  ASSERT_TRUE(STREAMOUT(*edit, out, 2));
  const std::string once = readBytes(out);
  ASSERT_TRUE(STREAMOUT(*edit, out, 2));
  EXPECT_EQ(readBytes(out), once);
}

TEST_F(StreamOps, ALongFileLoadsWhole) {
  std::string big;
  while (big.size() < 530000)
    big += "\xcf\xf0\xe8\xe2\xe5\xf2 \xec\xe8\xf0 0123456789 abcdefghij klmnopqrst uvwxyz\r\n";
  const fs::path file = temp("big.txt");
  std::ofstream(file, std::ios::binary) << big;
  ASSERT_TRUE(STREAMIN(*edit, file, 1));
  EXPECT_GT(edit->textLength(), RichEdit::kTextLimit);
  const fs::path out = temp("big.out");
  ASSERT_TRUE(STREAMOUT(*edit, out, 1));
  EXPECT_TRUE(readBytes(out) == big);
}

}  // namespace
