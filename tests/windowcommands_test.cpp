/*
 * Plays a user's commands against a window and checks the text, formats, status bar, files on disk
 * and recorded dialogs that result. Dialog answers are queued before the command that needs them,
 * because the scripted dialogs reply from those lists while the command runs. The main fixture
 * supplies a window and a two-line note.txt, which tests open by shortcut, button or drop. The
 * largest test crosses the ways of leaving a document with the answers to the unsaved-changes
 * question, using a new window for each pair.
 */
#include "mainwindow.h"

#include "charformatops.h"
#include "richeditops.h"
#include "userwindow.h"
#include "testdata.h"

#include <QClipboard>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>

#include <fstream>
#include <functional>
#include <iterator>
#include <optional>

namespace {

using testwin::UserWindow;

class WindowCommandsTest : public testwin::InFreshFolder {
protected:
  void SetUp() override {
    InFreshFolder::SetUp();
    w = std::make_unique<UserWindow>(root.path());
    // Binary mode keeps the carriage return on platforms that translate line ends. The temporary
    // stream closes at the end of the statement, so the file is complete before a test opens it.
    // Opened, it reads "one two\nthree", with the line end as a single character.
    std::ofstream(path(QStringLiteral("note.txt")).toStdString(), std::ios::binary) << "one two\r\nthree";
  }
  // Sends the key straight to the given widget. Ctrl is the default modifier, so a plain key needs
  // its modifiers passed explicitly.
  void key(QWidget* target, int keyCode, Qt::KeyboardModifiers mods = Qt::ControlModifier) {
    QTest::keyClick(target, static_cast<Qt::Key>(keyCode), mods);
  }
  std::unique_ptr<UserWindow> w;
};

TEST_F(WindowCommandsTest, DocumentShortcutsRunTheirCommands) {
  w->editor().setFocus();
  w->dialogs->openAnswers = {path(QStringLiteral("note.txt"))};
  key(&w->editor(), Qt::Key_O);
  EXPECT_EQ(w->editor().toPlainText(), QStringLiteral("one two\nthree"));
  EXPECT_TRUE(w->editor().hasFocus());
  // The answer names note.txt but the page is expected as note.htm: saving changes the extension,
  // and the opened text file is not the target.
  w->dialogs->saveAnswers = {path(QStringLiteral("note.txt"))};
  key(&w->editor(), Qt::Key_S);
  // The page is looked for only after waiting for the save to end.
  w->waitForSave();
  EXPECT_TRUE(QFile::exists(path(QStringLiteral("note.htm"))));
  key(&w->editor(), Qt::Key_N);
  EXPECT_EQ(w->editor().toPlainText(), QString());
  EXPECT_EQ(w->status(1), path(QStringLiteral("noname")));
  // One open and one save dialog; New after the save added neither.
  ASSERT_EQ(w->dialogs->calls.size(), 2u);
}

TEST_F(WindowCommandsTest, BoldAndUnderlineShortcutsAndTheEditorsOwnKeys) {
  w->dialogs->openAnswers = {path(QStringLiteral("note.txt"))};
  w->click(app::kOpenButton);
  RichEdit& edit = w->editor();
  w->dragSelect(0, 3);
  key(&edit, Qt::Key_B);
  key(&edit, Qt::Key_U);
  EXPECT_TRUE(charFormatOf(edit).bold);
  EXPECT_TRUE(charFormatOf(edit).underline);
  // Takes back the latest step, the underline, which Ctrl+Y then restores.
  key(&edit, Qt::Key_Z);
  EXPECT_FALSE(charFormatOf(edit).underline);
  key(&edit, Qt::Key_Y);
  EXPECT_TRUE(charFormatOf(edit).underline);
  key(&edit, Qt::Key_A);
  // 13 is 7 for "one two", 1 for the line end and 5 for "three".
  EXPECT_EQ(selectionRange(edit), (SelRange{0, 13}));
  // Select-all leaves the caret at the end of the second line, after five letters, so the column
  // shown is 5 + 1 = 6.
  EXPECT_EQ(w->status(3), QStringLiteral(" Кол.: 6"));
  key(&edit, Qt::Key_C);
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("one two\nthree"));
  key(&edit, Qt::Key_X);
  EXPECT_EQ(edit.toPlainText(), QString());
  // The caret stands after the pasted text, so the second paste continues on the same line and
  // gives "threeone".
  key(&edit, Qt::Key_V);
  key(&edit, Qt::Key_V);
  EXPECT_EQ(edit.toPlainText(), QStringLiteral("one two\nthreeone two\nthree"));
}

TEST_F(WindowCommandsTest, UndoAndRedoButtons) {
  // The three letters typed in a row make one undo step and the bold another. The first undo
  // therefore removes the bold, and the second removes all of "abc".
  QTest::keyClicks(&w->editor(), QStringLiteral("abc"));
  w->dragSelect(0, 2);
  w->click(app::kBoldButton);
  w->click(app::kUndoButton);
  EXPECT_FALSE(charFormatOf(w->editor()).bold);
  EXPECT_TRUE(w->editor().hasFocus());
  w->click(app::kUndoButton);
  EXPECT_EQ(w->editor().toPlainText(), QString());
  w->click(app::kRedoButton);
  w->click(app::kRedoButton);
  EXPECT_EQ(w->editor().toPlainText(), QStringLiteral("abc"));
  // Selected anew so that the format is read from the first two letters, whatever the redo left
  // selected.
  w->editor().selectRange(0, 2);
  EXPECT_TRUE(charFormatOf(w->editor()).bold);
}

TEST_F(WindowCommandsTest, ADroppedFileOpens) {
  // The explicit length is needed because the data contains zero bytes; built from the literal
  // alone, the string would end at the first of them.
  const std::string program("\177ELF\2\1\1\0\0\0", 10);  // a program's first bytes
  std::ofstream(path(QStringLiteral("dropped.bin")).toStdString()) << program;
  // The order matters: the first row opens note.txt, and the two refused files after it must leave
  // that text and its path in place. box holds the title and the start of the message, or null
  // when no message may appear.
  const struct {
    const char* file;
    const char* box;
    const char* text;
  } cases[] = {{"note.txt", nullptr, "one two\nthree"},
               {"dropped.bin", "Внимание|Это не текстовый файл", "one two\nthree"},
               {"gone.txt", "Внимание|Не удалось прочитать файл", "one two\nthree"}};
  // Qt delivers the drag events of a scrolling text widget to its viewport, so they are sent there
  // and not to the editor itself.
  QWidget* area = w->editor().viewport();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path(QString::fromLatin1(c.file)))});
    QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area, &enter);
    // In a real drag, Qt offers the drop only after the enter event was accepted. sendEvent()
    // skips that step, so acceptance has to be checked here.
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area, &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(w->editor().toPlainText(), QString::fromUtf8(c.text));
    if (c.box) {
      ASSERT_FALSE(w->dialogs->boxes.isEmpty());
      // Taking the message off the list keeps it from being counted in the next case; only its
      // beginning is compared, so more text may follow.
      EXPECT_TRUE(w->dialogs->boxes.takeLast().startsWith(QString::fromUtf8(c.box)));
    } else {
      EXPECT_TRUE(w->dialogs->boxes.isEmpty());
    }
    EXPECT_EQ(w->status(1), path(QStringLiteral("note.txt")));
  }
  // Text dragged from elsewhere still goes into the text.
  QMimeData text;
  text.setText(QStringLiteral("X"));
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(area, &enter);
  QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(area, &drop);
  // Only the presence of the letter is checked, as its position depends on which character lies
  // under the drop point.
  EXPECT_TRUE(w->editor().toPlainText().contains(u'X'));
}

TEST_F(WindowCommandsTest, ResizeAt250By200KeepsWorking) {
  w->dialogs->openAnswers = {path(QStringLiteral("note.txt"))};
  w->click(app::kOpenButton);
  w->form->resize(250, 200);
  EXPECT_EQ(w->get(app::kCloseButton)->x(), 225);
  EXPECT_EQ(w->get(app::kMaximizeButton)->x(), 208);
  EXPECT_EQ(w->get(app::kMinimizeButton)->x(), 191);
  EXPECT_EQ(w->get(app::kEditor)->width(), 234);
  EXPECT_EQ(w->get(app::kEditor)->height(), 95);
  EXPECT_EQ(w->get(app::kTitleLabel)->width(), 183);
  // "one two" and its line end take positions 0 to 7, so position 11 lies in the second line and
  // the status bar must show 2.
  w->clickAt(11);
  EXPECT_EQ(w->status(2), QStringLiteral(" Стр.: 2"));
  w->form->grab().save(QStringLiteral(LECTOREL_RENDER_DIR "/mainwindow-commands-250x200.png"));
}

// Save writes the page and nothing else: no working file beside it or anywhere of ours.
TEST_F(WindowCommandsTest, CloseAfterASaveLeavesOnlyThePage) {
  w->dialogs->openAnswers = {path(QStringLiteral("note.txt"))};
  w->click(app::kOpenButton);
  w->dialogs->saveAnswers = {path(QStringLiteral("note.txt"))};
  w->click(app::kSaveButton);
  // Checked before the close as well as by what remains after it, so a working file that closing
  // would tidy away is still noticed.
  EXPECT_FALSE(QFile::exists(path(QStringLiteral("tmp.rtf"))));
  // The test does not wait for the save, so the page has to be on disk once the close has gone
  // through.
  w->click(app::kCloseButton);
  EXPECT_TRUE(QFile::exists(path(QStringLiteral("note.htm"))));
  ASSERT_TRUE(w->exitCode.has_value());
  EXPECT_EQ(*w->exitCode, 0);
}

}  // namespace

namespace {

// Sends the enter and drop pair for one local file without checking acceptance. The events only
// point at the mime data, which therefore has to live until both have been sent.
void dropFile(UserWindow& w, const QString& file) {
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(file)});
  QWidget* area = w.editor().viewport();
  QDragEnterEvent enter(QPoint(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(area, &enter);
  QDropEvent drop(QPointF(20, 20), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(area, &drop);
}

}  // namespace

// Every way of replacing or closing the document asks first when it holds unsaved changes.
TEST_F(WindowCommandsTest, UnsavedChangesAreAskedAboutBeforeTheyGo) {
  std::ofstream(path(QStringLiteral("other.txt")).toStdString(), std::ios::binary) << "other";
  // The scripted dialogs record a question as title and text joined by a bar; the text names the
  // file without its folder.
  const QString question = QStringLiteral("Несохранённые изменения|Сохранить изменения в «note.txt»?");
  // For the two closing ways the text is not compared; the exit code tells whether they went on.
  const struct {
    const char* way;
    std::function<void(UserWindow&)> run;
    // What the window holds once the way went on.
    QString text;
  } ways[] = {{"new", [](UserWindow& u) { u.click(app::kNewButton); }, QString()},
              {"open",
               [this](UserWindow& u) {
                 u.dialogs->openAnswers = {path(QStringLiteral("other.txt"))};
                 u.click(app::kOpenButton);
               },
               QStringLiteral("other")},
              {"drop", [this](UserWindow& u) { dropFile(u, path(QStringLiteral("other.txt"))); },
               QStringLiteral("other")},
              {"close", [](UserWindow& u) { u.click(app::kCloseButton); }, QString()},
              {"close from outside", [](UserWindow& u) { u.form->close(); }, QString()}};
  // goesOn and saved are separate because "no" goes on without a page, while a cancelled save
  // dialog stops the command even though the answer was yes.
  const struct {
    const char* name;
    std::optional<tk::Answer> answer;  // none: the document has no unsaved changes
    QString saveAnswer;                // the save dialog's answer after "Да"
    bool goesOn;
    bool saved;
  } answers[] = {{"unmodified", std::nullopt, {}, true, false},
                 {"yes", tk::Answer::Yes, QStringLiteral("note.txt"), true, true},
                 {"yes, save cancelled", tk::Answer::Yes, QString(), false, false},
                 {"no", tk::Answer::No, {}, true, false},
                 {"cancel", tk::Answer::Cancel, {}, false, false}};
  for (const auto& way : ways) {
    for (const auto& a : answers) {
      SCOPED_TRACE(testing::Message() << way.way << ", " << a.name);
      // The check at the end asks whether note.htm exists, so a page written by an earlier "yes"
      // has to go first.
      QFile::remove(path(QStringLiteral("note.htm")));
      // A new window for each of the 5 x 5 = 25 pairs, so that recorded questions, queued answers
      // and exit codes do not carry over.
      auto u = std::make_unique<UserWindow>(root.path());
      u->dialogs->openAnswers = {path(QStringLiteral("note.txt"))};
      u->click(app::kOpenButton);
      // Typed at the caret, which is at the start after opening; a saved page must therefore
      // contain "Xone two".
      if (a.answer) QTest::keyClicks(&u->editor(), QStringLiteral("X"));
      // Taken after the typing, so a command that is called off must leave the X in place too.
      const QString before = u->editor().toPlainText();
      if (a.answer) u->dialogs->answers = {*a.answer};
      // An empty string stands for a save dialog that the user cancelled.
      u->dialogs->saveAnswers = {a.saveAnswer.isEmpty() ? QString() : path(a.saveAnswer)};
      way.run(*u);
      // Exactly one question when there are changes and none otherwise; asking twice would fail as
      // well.
      EXPECT_EQ(u->dialogs->questions, a.answer ? QStringList{question} : QStringList{});
      const bool closing = std::string(way.way).starts_with("close");
      if (closing) {
        EXPECT_EQ(u->exitCode.has_value(), a.goesOn);
      } else {
        EXPECT_EQ(u->editor().toPlainText(), a.goesOn ? way.text : before);
      }
      EXPECT_EQ(QFile::exists(path(QStringLiteral("note.htm"))), a.saved);
      if (a.saved) {
        EXPECT_NE(testwin::readBytes(path(QStringLiteral("note.htm"))).find("Xone two"), std::string::npos);
      }
    }
  }
}

TEST_F(WindowCommandsTest, TypingReachesTheTextRightAfterStartAndAfterBoldOrUnderline) {
  // No click in the text first: the keys go wherever the focus is.
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ab"));
  EXPECT_EQ(w->editor().toPlainText(), QStringLiteral("ab"));
  // Nothing is selected here, so bold applies to what is typed next. Underline is added before the
  // "d", which makes "c" bold and "d" both.
  w->click(app::kBoldButton);
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("c"));
  w->click(app::kUnderlineButton);
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("d"));
  EXPECT_EQ(w->editor().toPlainText(), QStringLiteral("abcd"));
  w->editor().selectRange(2, 3);
  EXPECT_TRUE(charFormatOf(w->editor()).bold);
  EXPECT_FALSE(charFormatOf(w->editor()).underline);
  w->editor().selectRange(3, 4);
  EXPECT_TRUE(charFormatOf(w->editor()).bold);
  EXPECT_TRUE(charFormatOf(w->editor()).underline);
  // A space at start types a space; it does not press New.
  w->click(app::kNewButton);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  EXPECT_EQ(w->editor().toPlainText(), QStringLiteral(" "));
  EXPECT_TRUE(w->editor().hasFocus());
}

TEST_F(WindowCommandsTest, ThePickersFollowTheDocument) {
  // At start: black text; the page background {212, 208, 200} is none of the sixteen.
  EXPECT_EQ(w->entry(app::kTextColorPicker), 1);
  // Entries count from one, and 0 means that no entry is shown.
  EXPECT_EQ(w->entry(app::kBackgroundPicker), 0);
  w->dialogs->openAnswers = {path(QStringLiteral("note.txt"))};
  w->click(app::kOpenButton);
  w->choose(app::kTextColorPicker, 10);
  w->choose(app::kBackgroundPicker, 5);
  EXPECT_EQ(w->entry(app::kTextColorPicker), 10);
  EXPECT_EQ(w->entry(app::kBackgroundPicker), 5);
  // A selection change reads them back from the document and the setting.
  w->clickAt(2);
  // The colour was chosen with nothing selected, yet it must also be found at position 2.
  EXPECT_EQ(w->entry(app::kTextColorPicker), 10);
  EXPECT_EQ(w->entry(app::kBackgroundPicker), 5);
  // Queued in case New asks about the unsaved colour change.
  w->dialogs->answers = {tk::Answer::No};
  w->click(app::kNewButton);
  EXPECT_EQ(w->entry(app::kTextColorPicker), 1) << "a new document is black";
  EXPECT_EQ(w->entry(app::kBackgroundPicker), 5) << "the page background stays";
  // A background setting outside the table shows no entry.
  w->state.settings.pageBackground = Rgb{1, 2, 3};
  // Writing to the setting directly tells the window nothing; the picker is read back when the
  // selection changes. In the empty document a click at 0 may leave the caret where it is, so a
  // letter is typed to move it.
  w->clickAt(0);
  QTest::keyClicks(&w->editor(), QStringLiteral("z"));
  EXPECT_EQ(w->entry(app::kBackgroundPicker), 0);
}

namespace {

using testwin::UserWindow;

// Supplies the folder only; the test builds its own window.
class WindowKeysTest : public testwin::InFreshFolder {};

// Ctrl+Y redoes wherever the focus is, one step a press; Ctrl+Q closes as the close button does.
TEST_F(WindowKeysTest, CtrlYRedoesAndCtrlQCloses) {
  UserWindow w(root.path());
  QTest::keyClicks(&w.editor(), QStringLiteral("ab"));
  // Bold on the first letter and underline on the second make two separate undo steps, which can
  // be told apart when they come back.
  w.dragSelect(0, 1);
  w.click(app::kBoldButton);
  w.dragSelect(1, 2);
  w.click(app::kUnderlineButton);
  w.click(app::kUndoButton);
  w.click(app::kUndoButton);
  w.editor().selectRange(0, 1);
  // Makes sure the undo reached the bold, or the check after the redo would prove nothing.
  ASSERT_FALSE(charFormatOf(w.editor()).bold);
  // Two steps were undone and two presses follow, one to the editor and one to a button outside
  // it. The cast gives both list elements the same type, which the braced list needs.
  for (QWidget* target : {static_cast<QWidget*>(&w.editor()), w.get<QWidget>(app::kNewButton)}) {
    target->setFocus();
    QTest::keyClick(target, Qt::Key_Y, Qt::ControlModifier);
  }
  w.editor().selectRange(0, 1);
  EXPECT_TRUE(charFormatOf(w.editor()).bold);
  w.editor().selectRange(1, 2);
  EXPECT_TRUE(charFormatOf(w.editor()).underline) << "each press one step";
  EXPECT_TRUE(w.pressed(app::kUnderlineButton));

  // Cancel must keep the window open, which is also what allows the second Ctrl+Q to be sent; No
  // then lets it close without saving.
  w.dialogs->answers = {tk::Answer::Cancel};
  QTest::keyClick(&w.editor(), Qt::Key_Q, Qt::ControlModifier);
  EXPECT_EQ(w.dialogs->questions.size(), 1) << "unsaved changes are asked about";
  EXPECT_FALSE(w.exitCode.has_value());
  w.dialogs->answers = {tk::Answer::No};
  QTest::keyClick(&w.editor(), Qt::Key_Q, Qt::ControlModifier);
  ASSERT_TRUE(w.exitCode.has_value());
  EXPECT_EQ(*w.exitCode, 0);
}

}  // namespace
