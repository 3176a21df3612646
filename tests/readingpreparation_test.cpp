/*
 * Opens texts and pages in the real window and follows the command that joins wrapped lines into
 * paragraphs and marks headings: when it is enabled, when the bar offers it, what it does to the
 * text and what the status bar says. Files are written to a fresh folder and opened through the
 * Open button with the dialog's answer queued beforehand. The results are compared with what
 * structure::prepareForReading gives for the same bytes, so window and converter are held to the
 * same document.
 */
#include "readingpreparation.h"

#include "readingofferbar.h"

#include "pagekind.h"
#include "pagewriter.h"
#include "plaintextreader.h"
#include "userwindow.h"
#include "wrappedtext.h"

#include <QAction>
#include <QMenu>
#include <QRegularExpression>
#include <QTextBlock>

namespace {

using lectorel::testing::storyOfLongLines;
using lectorel::testing::wrappedStory;
using lectorel::testing::wrappedStoryParts;
using testwin::readBytes;
using testwin::UserWindow;
using testwin::writeBytes;

// Each test gets its own folder and window. The window is made after the base has set up `root`
// and destroyed before the base tears it down.
class ReadingPreparationTest : public testwin::InFreshFolder {
protected:
  void SetUp() override {
    InFreshFolder::SetUp();
    w = std::make_unique<UserWindow>(root.path());
  }
  void TearDown() override {
    w.reset();
    InFreshFolder::TearDown();
  }
  // Opens a file of these bytes under `name` with the Open button, as a user would.
  QString open(const QString& name, const std::string& bytes) {
    const QString file = path(name);
    writeBytes(file, bytes);
    // The answer must be queued before the click, as the click is what asks for it.
    w->dialogs->openAnswers = {file};
    w->click(app::kOpenButton);
    return file;
  }
  QAction* command() { return w->get<QAction>(app::kPrepareForReadingEntry); }
  app::ReadingOfferBar* offer() { return w->get<app::ReadingOfferBar>(app::kReadingOfferBar); }
  void pressCtrl(Qt::Key key) { QTest::keyClick(&w->editor(), key, Qt::ControlModifier); }
  // The paragraphs without the spaces they start with, the indents a plain text keeps.
  QStringList paragraphs() {
    QStringList found = w->editor().toPlainText().split(u'\n');
    for (QString& paragraph : found)
      paragraph.remove(0, paragraph.indexOf(QRegularExpression(QStringLiteral("\\S"))));
    return found;
  }
  // What the window would have after the command: the structure step over the text as read.
  structure::Structured expected(const std::string& bytes) {
    // Works from the bytes and not from the editor's text, so it stays valid after the command has
    // changed the editor. The editor's default format and the window's settings go in because
    // formats and sizes are part of the comparison.
    return structure::prepareForReading(rtf::readPlainText(bytes, w->editor().defaultFormat()),
                                        w->state.settings);
  }

  std::unique_ptr<UserWindow> w;
};

TEST_F(ReadingPreparationTest, AWrappedTextIsOfferedTheCommandWithItsKeyUnderTheToolbar) {
  const QString file = open(QStringLiteral("story.txt"), wrappedStory());
  EXPECT_TRUE(command()->isEnabled());
  EXPECT_EQ(command()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
  ASSERT_TRUE(offer()->isVisible());
  EXPECT_EQ(offer()->text(),
            QStringLiteral(
                "Строки текста разбиты по ширине. «Подготовить для чтения» (Ctrl+R) соединит их в абзацы."));
  EXPECT_EQ(w->status(1), file) << "the status bar still names the document";
  EXPECT_TRUE(w->dialogs->boxes.isEmpty()) << "the offer asks nothing";
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(QApplication::focusWidget(), &w->editor()) << "typing still goes to the text";
  // The bar sits where the text began, the text right under it, nothing under the status bar.
  const QRect editor = w->get(app::kEditor)->geometry();
  // Without the bar the editor fills QRect(5, 75, 434, 455), from 75 to 75 + 455 - 1 = 529. The
  // bar takes its height from the top of that area and the bottom edge stays.
  EXPECT_EQ(offer()->geometry().top(), 75);
  EXPECT_EQ(editor.top(), offer()->geometry().bottom() + 1);
  EXPECT_EQ(editor.bottom(), 529);
  // The picture is for looking at; nothing is compared with it.
  w->form->grab().save(QStringLiteral(LECTOREL_RENDER_DIR "/reading-offer.png"));

  // Its button runs the command and the bar goes; the text has its room back.
  w->click(app::kReadingOfferButton);
  EXPECT_FALSE(offer()->isVisible());
  EXPECT_EQ(w->get(app::kEditor)->geometry(), QRect(5, 75, 434, 455));
  // One paragraph for each story part, headings included.
  EXPECT_EQ(paragraphs().size(), static_cast<qsizetype>(wrappedStoryParts().size()));
}

TEST_F(ReadingPreparationTest, TheOfferClosesAndGoesOnceTheTextIsEdited) {
  open(QStringLiteral("story.txt"), wrappedStory());
  w->click(app::kReadingOfferClose);
  EXPECT_FALSE(offer()->isVisible());
  EXPECT_EQ(w->get(app::kEditor)->geometry(), QRect(5, 75, 434, 455));
  EXPECT_FALSE(w->editor().document()->isUndoAvailable()) << "closing the bar changes nothing";

  // Closing the bar holds for that document alone: the next wrapped text is offered the command
  // again.
  open(QStringLiteral("other.txt"), wrappedStory());
  ASSERT_TRUE(offer()->isVisible());
  QTest::keyClicks(&w->editor(), QStringLiteral("x"));
  EXPECT_FALSE(offer()->isVisible());
}

TEST_F(ReadingPreparationTest, ATextOfALinePerParagraphIsNotOfferedTheCommand) {
  // The offer depends on how the lines are broken, the command on the text being plain, so here
  // one is absent and the other enabled.
  const QString file = open(QStringLiteral("story.txt"), storyOfLongLines());
  EXPECT_FALSE(offer()->isVisible());
  EXPECT_EQ(w->status(1), file);
  EXPECT_TRUE(command()->isEnabled()) << "the command is there for any plain text";
}

TEST_F(ReadingPreparationTest, TheCommandJoinsTheLinesAndSetsTheHeadingsAsOneUndoStep) {
  const std::string bytes = wrappedStory();
  open(QStringLiteral("story.txt"), bytes);
  // Kept from before the command, to compare with the text after undo.
  const QString lines = w->editor().toPlainText();
  pressCtrl(Qt::Key_R);

  const structure::Structured prepared = expected(bytes);
  EXPECT_EQ(w->editor().content(), prepared.document) << "the document the converter gives";
  QStringList wanted;
  for (const lectorel::testing::StoryPart& part : wrappedStoryParts())
    wanted << QString::fromStdString(part.text);
  EXPECT_EQ(paragraphs(), wanted);
  EXPECT_EQ(w->status(1), QStringLiteral("Соединено строк: %1, глав: 2").arg(prepared.report.linesJoined));
  // Guards the comparisons above: if nothing were joined, window and converter could still agree.
  EXPECT_GT(prepared.report.linesJoined, 10u);
  w->form->grab().save(QStringLiteral(LECTOREL_RENDER_DIR "/reading-prepared.png"));
  const int large = w->state.settings.pageSizes[0];
  for (QTextBlock block = w->editor().document()->begin(); block.isValid(); block = block.next()) {
    const bool heading = block.text().startsWith(QStringLiteral("ГЛАВА"));
    // The equality works both ways: a heading must have the large size and another paragraph must
    // not. The first fragment of each block is what is looked at.
    EXPECT_EQ(block.begin().fragment().charFormat().font().pointSize() == large, heading)
        << block.text().toStdString();
  }
  EXPECT_TRUE(w->editor().document()->isModified());

  pressCtrl(Qt::Key_Z);
  EXPECT_EQ(w->editor().toPlainText(), lines) << "one undo brings the lines back";
  EXPECT_FALSE(w->editor().document()->isUndoAvailable()) << "the command was one step";
  EXPECT_EQ(w->status(1), path(QStringLiteral("story.txt"))) << "the note went with the change";
  // Redo has to bring back formats as well as text, so the whole content is compared.
  pressCtrl(Qt::Key_Y);
  EXPECT_EQ(w->editor().content(), prepared.document);

  // The page saved then has whole paragraphs: the one the converter writes of the text.
  w->dialogs->saveAnswers = {path(QStringLiteral("story.htm"))};
  w->click(app::kSaveButton);
  const std::string page = readBytes(path(QStringLiteral("story.htm")));
  // The settings and page kind are the window's own; with others the bytes could differ even for
  // the same document.
  EXPECT_EQ(page, phonepage::writePage(prepared.document, w->state.settings, w->state.pageKind));
  // The part's text is found in one piece with a line end after it, so the page does not carry the
  // old line breaks into it.
  EXPECT_NE(page.find(wrappedStoryParts()[1].text + "\r\n"), std::string::npos) << page;
}

TEST_F(ReadingPreparationTest, FromTheContextMenuAndOnceMoreItFindsNothingMore) {
  open(QStringLiteral("story.txt"), wrappedStory());
  // Triggers the action itself, the way a menu entry does, without the key.
  command()->trigger();
  const doc::Document once = w->editor().content();
  // After the first run the text carries formatting, so the second is turned down with a note and
  // the content stays equal.
  command()->trigger();
  EXPECT_EQ(w->editor().content(), once);
  EXPECT_EQ(w->status(1), QStringLiteral("Текст с оформлением не перестраивается"));
  // Two runs but one undo: had the second pushed even an empty step, undo would still be available
  // here.
  pressCtrl(Qt::Key_Z);
  EXPECT_FALSE(w->editor().document()->isUndoAvailable()) << "nothing found left no step";
}

TEST_F(ReadingPreparationTest, ALinePerParagraphTextKeepsItsLinesAndHasItsHeadingsFound) {
  open(QStringLiteral("story.txt"), storyOfLongLines());
  const QString lines = w->editor().toPlainText();
  pressCtrl(Qt::Key_R);
  EXPECT_EQ(w->editor().toPlainText(), lines);
  // Finding headings does not depend on joining: no line is joined, yet both chapters are counted.
  EXPECT_EQ(w->status(1), QStringLiteral("Соединено строк: 0, глав: 2"));
  EXPECT_EQ(w->editor().document()->begin().charFormat().font().pointSize(), w->state.settings.pageSizes[0]);
}

TEST_F(ReadingPreparationTest, ATextWithNothingToFindIsLeftAsItIsWithoutAStep) {
  std::string text;
  // Leaves the headings out and puts each remaining part on a line of its own, so there is neither
  // a line to join nor a chapter to find.
  for (const lectorel::testing::StoryPart& part : wrappedStoryParts())
    if (!part.heading) text += part.text + "\r\n";
  open(QStringLiteral("story.txt"), text);
  const QString lines = w->editor().toPlainText();
  pressCtrl(Qt::Key_R);
  EXPECT_EQ(w->editor().toPlainText(), lines);
  // A run that changes nothing must not leave an undo step that would seem to do nothing.
  EXPECT_FALSE(w->editor().document()->isUndoAvailable());
  EXPECT_EQ(w->status(1), QStringLiteral("Соединять нечего: каждая строка — абзац, глав не найдено"));
}

TEST_F(ReadingPreparationTest, PagesAndNewDocumentsAreNotRestructured) {
  // A page of the wrapped text keeps its lines: it is no plain text.
  Settings settings;
  // The page is made from the same wrapped text that gets the offer as a .txt, so the difference
  // in behaviour comes from its being a page.
  const std::string page =
      phonepage::writePage(rtf::readPlainText(wrappedStory(), w->editor().defaultFormat()), settings,
                           phonepage::PageKind::Classic);
  const QString file = open(QStringLiteral("story.htm"), page);
  const QString lines = w->editor().toPlainText();
  EXPECT_FALSE(command()->isEnabled());
  EXPECT_EQ(w->status(1), file) << "no offer for a page";
  // The shortcut belongs to the disabled action, so the key must leave the text alone too.
  pressCtrl(Qt::Key_R);
  EXPECT_EQ(w->editor().toPlainText(), lines);

  // Opening a plain text after the page enables the command again: its state follows the current
  // document.
  open(QStringLiteral("story.txt"), wrappedStory());
  EXPECT_TRUE(command()->isEnabled());
  w->click(app::kNewButton);
  EXPECT_FALSE(command()->isEnabled()) << "a new document starts afresh";
}

}  // namespace
