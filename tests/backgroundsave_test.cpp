#include "backgroundsave.h"

#include "bookauthorsetting.h"
#include "bookfile.h"
#include "controlnames.h"
#include "phonepageactions.h"
#include "userwindow.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <cerrno>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>

namespace {

using testwin::readBytes;
using testwin::UserWindow;

const QString kData = QStringLiteral(LECTOREL_TEST_DATA "/app/");

// A save is made and written on a thread of its own: the window goes on meanwhile, and what
// the user sees of the save comes when the write ends.
class BackgroundSaveTest : public testwin::InFreshFolder {
protected:
  void SetUp() override {
    InFreshFolder::SetUp();
    app::storeBookAuthor({});
    QDir(root.path()).mkpath(QStringLiteral("prog"));
    QDir(root.path()).mkpath(QStringLiteral("docs"));
    story = path(QStringLiteral("docs/story.txt"));
    ASSERT_TRUE(QFile::copy(kData + QStringLiteral("story.txt"), story));
    w = std::make_unique<UserWindow>(path(QStringLiteral("prog")));
    w->dialogs->openAnswers = {story};
    w->click(app::kOpenButton);
    w->editor().setFocus();
  }
  void TearDown() override {
    w.reset();
    app::storeBookAuthor({});
    InFreshFolder::TearDown();
  }

  QString title() { return w->get<QLabel>(app::kTitleLabel)->text(); }

  // Starts saving under `name` in docs/, the book dialog accepted as it comes; the write is
  // still under way when this returns.
  void startSave(const QString& name) {
    QTimer::singleShot(0, [] {
      QWidget* dialog = QApplication::activeModalWidget();
      if (!dialog) return;
      QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    w->dialogs->saveAnswers = {path(QStringLiteral("docs/") + name)};
    w->startClick(app::kSaveButton);
    ASSERT_TRUE(app::saving(w->state)) << "told before the write ended";
  }

  QString story;
  std::unique_ptr<UserWindow> w;
};

// The book from the thread is the book the converter's one call makes of the same document.
TEST_F(BackgroundSaveTest, ABookIsWrittenAsTheConvertersBook) {
  const testwin::ScopedEnvironment day("SOURCE_DATE_EPOCH", QStringLiteral("1767139200"));
  // The first line a heading, so that the book has chapters and proposes its title.
  const int end = static_cast<int>(w->editor().toPlainText().indexOf(u'\n'));
  w->dragSelect(0, end);
  w->choose(app::kSizePicker, 1);
  for (const auto& [name, format] : {std::pair{QStringLiteral("story.fb2"), book::BookFormat::Fb2},
                                     std::pair{QStringLiteral("story.epub"), book::BookFormat::Epub}}) {
    SCOPED_TRACE(name.toStdString());
    const doc::Document document = w->editor().content();
    startSave(name);
    w->waitForSave();
    const std::string chosen = path(QStringLiteral("docs/") + name).toStdString();
    const auto expected = book::bookBytes(document, {"Лекторел готовит тексты", "", "", ""}, chosen, format,
                                          w->state.settings, book::bookDate());
    ASSERT_TRUE(expected);
    EXPECT_EQ(readBytes(path(QStringLiteral("docs/") + name)), *expected);
  }
  EXPECT_TRUE(w->dialogs->boxes.isEmpty()) << w->dialogs->boxes.join(u'\n').toStdString();
}

// The page holds the document as it was at Save; what is typed while it is written stays an
// unsaved change, and the title says so once the save has ended.
TEST_F(BackgroundSaveTest, TypingDuringASaveLeavesTheDocumentModified) {
  QTest::keyClicks(&w->editor(), QStringLiteral("x"));
  const std::string atSave = app::currentPage(w->state);
  startSave(QStringLiteral("story.htm"));
  QTest::keyClicks(&w->editor(), QStringLiteral("y"));
  ASSERT_TRUE(app::saving(w->state));
  EXPECT_EQ(title(), QStringLiteral("*story.txt — Lectorel")) << "the window goes on with the document";
  w->waitForSave();
  EXPECT_EQ(readBytes(path(QStringLiteral("docs/story.htm"))), atSave);
  EXPECT_TRUE(w->editor().document()->isModified());
  EXPECT_EQ(title(), QStringLiteral("*story.htm — Lectorel")) << "the page is the document, with a change";
  // Saved again with nothing typed meanwhile, it has no changes left.
  startSave(QStringLiteral("story.htm"));
  EXPECT_EQ(title(), QStringLiteral("*story.htm — Lectorel")) << "saved only once written";
  w->waitForSave();
  EXPECT_FALSE(w->editor().document()->isModified());
  EXPECT_EQ(title(), QStringLiteral("story.htm — Lectorel"));
  EXPECT_EQ(readBytes(path(QStringLiteral("docs/story.htm"))), app::currentPage(w->state));
}

// A second save waits for the first: each file is whole and holds the document of its own Save.
TEST_F(BackgroundSaveTest, ASecondSaveWaitsForTheFirst) {
  const std::string first = app::currentPage(w->state);
  startSave(QStringLiteral("first.htm"));
  QTest::keyClicks(&w->editor(), QStringLiteral("y"));
  const std::string second = app::currentPage(w->state);
  startSave(QStringLiteral("second.htm"));
  w->waitForSave();
  EXPECT_EQ(readBytes(path(QStringLiteral("docs/first.htm"))), first);
  EXPECT_EQ(readBytes(path(QStringLiteral("docs/second.htm"))), second);
  EXPECT_FALSE(w->editor().document()->isModified());
  EXPECT_EQ(w->state.documentPath, path(QStringLiteral("docs/second.htm")).toStdString());
}

// Closing while a save is written waits for it: the page is whole, and only a change typed
// meanwhile is asked about.
TEST_F(BackgroundSaveTest, QuittingDuringASaveWaitsForTheWrite) {
  for (const bool typedMeanwhile : {false, true}) {
    SCOPED_TRACE(typedMeanwhile ? "typed meanwhile" : "nothing typed");
    QTest::keyClicks(&w->editor(), QStringLiteral("x"));
    const std::string atSave = app::currentPage(w->state);
    w->dialogs->questions.clear();
    w->exitCode.reset();
    startSave(QStringLiteral("story.htm"));
    if (typedMeanwhile) QTest::keyClicks(&w->editor(), QStringLiteral("y"));
    w->click(app::kCloseButton);
    EXPECT_FALSE(app::saving(w->state));
    EXPECT_EQ(readBytes(path(QStringLiteral("docs/story.htm"))), atSave);
    EXPECT_EQ(w->dialogs->questions.size(), typedMeanwhile ? 1 : 0)
        << w->dialogs->questions.join(u'\n').toStdString();
    EXPECT_EQ(w->exitCode, std::optional<int>(0));
  }
  // The window goes while a save is written: the file is whole all the same.
  const std::string atSave = app::currentPage(w->state);
  startSave(QStringLiteral("last.htm"));
  w.reset();
  EXPECT_EQ(readBytes(path(QStringLiteral("docs/last.htm"))), atSave);
}

// A write that fails is told as a save on the window's thread tells it, once the write ends.
TEST_F(BackgroundSaveTest, AFailedWriteIsToldWhenItEnds) {
  // Folders where the page and the book should go: renaming over them fails whoever runs the test.
  QDir(root.path()).mkpath(QStringLiteral("docs/story.htm"));
  QDir(root.path()).mkpath(QStringLiteral("docs/story.fb2"));
  const struct {
    QString name;
    QString told;
  } cases[] = {
      {QStringLiteral("story.htm"), QStringLiteral("Внимание|Не удалось сохранить страницу\n")},
      {QStringLiteral("story.fb2"), QStringLiteral("Внимание|Не удалось сохранить книгу\n")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    QTest::keyClicks(&w->editor(), QStringLiteral("x"));
    w->dialogs->boxes.clear();
    startSave(c.name);
    EXPECT_TRUE(w->dialogs->boxes.isEmpty());
    w->waitForSave();
    ASSERT_EQ(w->dialogs->boxes.size(), 1);
    EXPECT_TRUE(w->dialogs->boxes[0].startsWith(c.told + path(QStringLiteral("docs/") + c.name) + u'\n'))
        << w->dialogs->boxes[0].toStdString();
    EXPECT_TRUE(w->editor().document()->isModified());
    EXPECT_EQ(w->state.documentPath, story.toStdString()) << "the document stays the text";
  }
  EXPECT_EQ(QDir(path(QStringLiteral("docs"))).entryList(QDir::Files),
            QStringList{QStringLiteral("story.txt")});
}

// What goes wrong on the other thread comes to the window's: memory running out as the save's
// failure, anything else thrown where the window reports the unexpected.
TEST(BackgroundSave, WhatAWriteThrowsComesToTheWindowsThread) {
  lectorel::testing::ensureApplication();
  QObject owner;
  auto* save = new app::BackgroundSave(&owner);
  std::optional<files::FileStatus> told;
  save->start(
      "/books/novel.epub", []() -> files::FileStatus { throw std::bad_alloc(); },
      [&told](const files::FileStatus& status) { told = status; });
  EXPECT_FALSE(save->finish());
  ASSERT_TRUE(told);
  EXPECT_EQ(told->path, "/books/novel.epub");
  EXPECT_EQ(told->error, ENOMEM);
  told.reset();
  save->start(
      "/books/novel.epub", []() -> files::FileStatus { throw std::runtime_error("broken"); },
      [&told](const files::FileStatus& status) { told = status; });
  EXPECT_THROW(save->finish(), std::runtime_error);
  EXPECT_FALSE(told) << "no end told for a write that threw";
  EXPECT_FALSE(save->running());
  // The queued end of a write already told changes nothing.
  QCoreApplication::processEvents();
  EXPECT_FALSE(told);
}

}  // namespace
