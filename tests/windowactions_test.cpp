/*
 * Runs a complete window through its buttons, pickers, menu, status bar and close paths, and
 * checks what reaches the editor, the settings and the scripted dialogs. The fixture builds a
 * window over a fresh folder for each test and gives it an unmodified three-word text. Within a
 * test the steps usually share that one window, so its text, undo history, clipboard and recorded
 * dialog calls carry over from case to case, and reordering a case table changes what the later
 * rows see. Some tests build windows of their own, to look at the start document and at resizing
 * before activation.
 */
#include "windowactions.h"

#include "charformatops.h"
#include "richeditops.h"
#include "userwindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <functional>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

using testwin::UserWindow;

// The real window, in a fresh folder, each of its controls used as a user would.
class WindowActionsTest : public testwin::InFreshFolder {
protected:
  void SetUp() override {
    // The base set-up comes first because the window is built on root.
    InFreshFolder::SetUp();
    w = std::make_unique<UserWindow>(root.path());
    w->editor().setPlainText(QStringLiteral("one two three"));
    // With the starting text marked unmodified, a test that leaves it alone can close the window
    // without a question about unsaved changes.
    w->editor().document()->setModified(false);
  }
  // Asks the form which child holds its focus instead of calling hasFocus() on the editor, so the
  // answer does not depend on the window being the active one.
  bool editorHasFocus() { return w->form->focusWidget() == &w->editor(); }
  template <class T = QWidget>
  T* get(QStringView name) {
    return w->get<T>(name);
  }
  void click(QStringView name) { w->click(name); }

  std::unique_ptr<UserWindow> w;
};

TEST_F(WindowActionsTest, InitialisationOpensTheStartDocument) {
  // Written before the window exists: the start document is looked for beside the program while
  // the window starts, so a later file would go unnoticed.
  testwin::writeBytes(path(QStringLiteral("lectorel.txt")), "beside the program");
  const UserWindow beside(root.path());
  EXPECT_EQ(beside.form->editor()->toPlainText(), QStringLiteral("beside the program"));
  testwin::writeBytes(path(QStringLiteral("given.txt")), "given at start");
  app::AppState state;
  app::initSettings(state.settings, state.window, path(QStringLiteral("lectorel")).toStdString());
  // Both lectorel.txt and given.txt are now in the folder, so this window shows that a path handed
  // over at start wins over the start document.
  app::MainWindow given(state, path(QStringLiteral("given.txt")).toStdString());
  given.activate();
  EXPECT_EQ(given.editor()->toPlainText(), QStringLiteral("given at start"))
      << "in place of the start document";
  EXPECT_EQ(given.statusBar()->itemText(1), path(QStringLiteral("given.txt")));
}

TEST_F(WindowActionsTest, ResizeAt250By200AndBack) {
  w->form->resize(250, 200);
  // Each row pairs a control with the QWidget getter to check. The values follow from the window's
  // 250 by 200: close sits at 250 - 25 = 225, the editor is 250 - 16 = 234 wide and 200 - 105 = 95
  // high. The picture and the two lines stay at 450, wider than the window.
  const struct {
    QStringView control;
    int (QWidget::*measure)() const;
    int value;
  } small[] = {{app::kCloseButton, &QWidget::x, 225},     {app::kMinimizeButton, &QWidget::x, 191},
               {app::kMaximizeButton, &QWidget::x, 208},  {app::kEditor, &QWidget::width, 234},
               {app::kEditor, &QWidget::height, 95},      {app::kTitleLabel, &QWidget::width, 183},
               {app::kTopPicture, &QWidget::width, 450},
               {app::kCaptionLine, &QWidget::width, 450}, {app::kToolbarLine, &QWidget::width, 450}};
  // The parentheses around the ->* expression are required, since a call binds tighter than a
  // pointer to member.
  for (const auto& c : small) EXPECT_EQ((get(c.control)->*c.measure)(), c.value) << c.control;
  EXPECT_EQ(w->form->statusBar()->width(), 250);
  // The picture is for looking at; the result of save() is not checked, so a missing folder does
  // not fail the test.
  w->form->grab().save(QStringLiteral(LECTOREL_RENDER_DIR "/mainwindow-250x200.png"));
  // Going back to the first size must give the first geometry exactly, which shows that shrinking
  // leaves no offset behind.
  w->form->resize(450, 560);
  EXPECT_EQ(get(app::kCloseButton)->geometry(), QRect(425, 5, 16, 16));
  EXPECT_EQ(get(app::kMinimizeButton)->geometry(), QRect(391, 5, 16, 16));
  EXPECT_EQ(get(app::kMaximizeButton)->geometry(), QRect(408, 5, 16, 16));
  EXPECT_EQ(get(app::kEditor)->geometry(), QRect(5, 75, 434, 455));
  EXPECT_EQ(get(app::kTitleLabel)->geometry(), QRect(10, 5, 383, 20));
}

TEST_F(WindowActionsTest, SizeEventsBeforeTheActivationMoveNothing) {
  app::AppState fresh;
  app::initSettings(fresh.settings, fresh.window, "/opt/Lectorel/lectorel");
  app::MainWindow hidden(fresh);
  // activate() has not been called, so the editor keeps 450 - 16 = 434; a layout for the new width
  // would give 300 - 16 = 284.
  hidden.resize(300, 300);
  EXPECT_EQ(hidden.editor()->width(), 434);
}

// Each toolbar button does what it says, then gives the focus back to the text.
TEST_F(WindowActionsTest, ToolbarButtonsRunTheirCommandThenReturnTheFocus) {
  // The order matters, as the rows share one window. Undo takes back the underline set in the row
  // before, and Redo restores it. Open must be the first recorded dialog and Save the second. New
  // comes last because it empties the text that the format checks read.
  const struct {
    QStringView button;
    std::function<bool(UserWindow&)> done;
  } cases[] = {
      {app::kBoldButton, [](UserWindow& u) { return charFormatOf(u.editor()).bold; }},
      {app::kUnderlineButton, [](UserWindow& u) { return charFormatOf(u.editor()).underline; }},
      {app::kUndoButton, [](UserWindow& u) { return !charFormatOf(u.editor()).underline; }},
      {app::kRedoButton, [](UserWindow& u) { return charFormatOf(u.editor()).underline; }},
      {app::kOpenButton,
       [](UserWindow& u) { return u.dialogs->calls.size() == 1 && u.dialogs->calls[0].kind == u"open"; }},
      {app::kSaveButton,
       [](UserWindow& u) { return u.dialogs->calls.size() == 2 && u.dialogs->calls[1].kind == u"save"; }},
      {app::kNewButton, [](UserWindow& u) { return u.editor().toPlainText().isEmpty(); }}};
  // Made once for the whole table: the bold and underline checks rely on this selection surviving
  // the clicks.
  w->editor().selectRange(0, 3);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    get(app::kMinimizeButton)->setFocus();
    click(c.button);
    EXPECT_TRUE(c.done(*w));
    // The focus was put on the minimize button before the click, so this holds only if the command
    // moved it to the editor.
    EXPECT_TRUE(editorHasFocus());
  }
  // Bold was on where the caret is: the next press takes it off.
  w->editor().setPlainText(QStringLiteral("one"));
  w->editor().selectRange(0, 3);
  click(app::kBoldButton);
  // An assertion, because the second press means "off" only if the first one took effect.
  ASSERT_TRUE(w->pressed(app::kBoldButton));
  click(app::kBoldButton);
  EXPECT_FALSE(charFormatOf(w->editor()).bold);
  EXPECT_FALSE(w->pressed(app::kBoldButton));
}

TEST_F(WindowActionsTest, OnlyTheUsersChoiceRunsAPickersAction) {
  const Rgb background = w->state.settings.pageBackground;
  w->editor().selectRange(0, 3);
  const doc::Document before = w->editor().content();
  // setCurrentIndex() changes the shown entry without the activated signal that Qt sends for a
  // user's choice, just as a window does when it updates its own pickers.
  for (QStringView name : {app::kSizePicker, app::kTextColorPicker, app::kBackgroundPicker})
    get<QComboBox>(name)->setCurrentIndex(2);
  EXPECT_EQ(w->editor().content(), before) << "showing an entry formats nothing";
  EXPECT_EQ(w->state.settings.pageBackground, background);
  auto* size = get<QComboBox>(app::kSizePicker);
  size->setFocus();
  size->setCurrentIndex(0);
  // A key press counts as a user's choice. The combo box index goes from 0 to 1, which entry()
  // reports as 2 because it counts from one, and index 1 selects pageSizes[1].
  QTest::keyClick(size, Qt::Key_Down);
  EXPECT_EQ(w->entry(app::kSizePicker), 2);
  EXPECT_EQ(charFormatOf(w->editor()).size, w->state.settings.pageSizes[1]);
  EXPECT_TRUE(editorHasFocus());
  auto* back = get<QComboBox>(app::kBackgroundPicker);
  back->setCurrentIndex(2);
  // Up from index 2 lands on index 1, so the background has to become the colour of colorRows[1].
  QTest::keyClick(back, Qt::Key_Up);
  EXPECT_EQ(w->state.settings.pageBackground, w->state.window.colorRows[1].color);
  EXPECT_TRUE(editorHasFocus());
}

TEST_F(WindowActionsTest, MenuEntriesRunTheirCommandsWithFocusReturn) {
  const QList<QAction*> actions = w->form->contextMenu()->actions();
  QClipboard* clipboard = QApplication::clipboard();
  // The clipboard is shared by the whole process; text left by another test could otherwise
  // satisfy the copy check.
  clipboard->clear();
  // entry is a position in the menu's action list, and position 3 is not exercised. The rows build
  // on each other: copy takes "one", cut removes "two " and leaves "one three", and paste at the
  // start puts "two " back in front, giving "two one three".
  const struct {
    int entry;
    std::function<void()> before;
    std::function<bool()> done;
  } cases[] = {
      {0, [this] { w->editor().selectRange(0, 3); }, [clipboard] { return clipboard->text() == u"one"; }},
      {1, [this] { w->editor().selectRange(4, 8); },
       [this] {
         return w->editor().toPlainText() == u"one three" && QApplication::clipboard()->text() == u"two ";
       }},
      {2, [this] { w->editor().selectRange(0, 0); },
       [this] { return w->editor().toPlainText() == u"two one three"; }},
      {4, [] {},
       [this] {
         return selectionRange(w->editor()) == SelRange{0, w->editor().textLength()};
       }}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    c.before();
    get(app::kNewButton)->setFocus();
    actions[c.entry]->trigger();
    EXPECT_TRUE(c.done());
    EXPECT_TRUE(editorHasFocus());
  }
}

TEST_F(WindowActionsTest, SelectionChangeInTheEditorRunsTheFeedback) {
  w->editor().setPlainText(QString());
  // The number shown is the caret's offset plus one: after two letters it is 3, and one step left
  // makes it 2.
  QTest::keyClicks(&w->editor(), QStringLiteral("ab"));
  EXPECT_EQ(w->status(3), QStringLiteral(" Кол.: 3"));
  QTest::keyClick(&w->editor(), Qt::Key_Left);
  EXPECT_EQ(w->status(3), QStringLiteral(" Кол.: 2"));
}

TEST_F(WindowActionsTest, OnlyTheHelpItemOfTheStatusBarDoesSomething) {
  auto* bar = w->form->statusBar();
  // Looks the help window up afresh on each call, since it does not exist until the fourth item is
  // clicked.
  const auto help = [this] { return w->form->findChild<QWidget*>(app::kHelpWindow.toString()); };
  // Items 1 to 3 are clicked first, while the absence of the help window can still be checked.
  for (int item = 1; item <= 3; ++item)
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->itemRect(item).center());
  EXPECT_EQ(help(), nullptr);
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->itemRect(4).center());
  ASSERT_NE(help(), nullptr);
  EXPECT_TRUE(help()->isVisible());
  EXPECT_TRUE(w->dialogs->addresses.isEmpty()) << "the help is the program's own, offline";
}

// A file of the user's named like the old working file, in the current directory: never the
// program's business.
class FolderWithUsersFile {
public:
  FolderWithUsersFile() : saved_(QDir::currentPath()) {
    QDir::setCurrent(folder_.path());
    QFile file(QStringLiteral("tmp.rtf"));
    // True only if the file opened and took the bytes, so a failed set-up is not mistaken for a
    // file that the program changed.
    created_ = file.open(QIODevice::WriteOnly) && file.write("the user's own") > 0;
  }
  // The body runs before folder_ is destroyed, so the current directory has left the temporary
  // folder by the time that is removed.
  ~FolderWithUsersFile() { QDir::setCurrent(saved_); }
  FolderWithUsersFile(const FolderWithUsersFile&) = delete;
  FolderWithUsersFile& operator=(const FolderWithUsersFile&) = delete;
  bool created() const { return created_; }
  // Uses a relative name, so it checks the right file only while the current directory is still
  // folder_.
  bool untouched() const {
    QFile file(QStringLiteral("tmp.rtf"));
    return file.open(QIODevice::ReadOnly) && file.readAll() == "the user's own";
  }

private:
  QTemporaryDir folder_;
  QString saved_;
  bool created_ = false;
};

TEST_F(WindowActionsTest, BothWaysOfClosingEndWithZero) {
  const FolderWithUsersFile here;
  ASSERT_TRUE(here.created());
  for (const bool button : {true, false}) {
    SCOPED_TRACE(button ? "close button" : "close from outside");
    // Both rounds close the same window; without the reset, the second would pass on the first
    // one's exit code.
    w->exitCode.reset();
    if (button)
      click(app::kCloseButton);
    else
      w->form->close();
    EXPECT_TRUE(here.untouched());
    ASSERT_TRUE(w->exitCode.has_value());
    EXPECT_EQ(*w->exitCode, 0);
  }
}

TEST_F(WindowActionsTest, MinimizeButton) {
  click(app::kMinimizeButton);
  EXPECT_TRUE(w->form->windowState() & Qt::WindowMinimized);
  // Minimising must not be taken for closing, which would have set an exit code.
  EXPECT_FALSE(w->exitCode.has_value());
}

}  // namespace
