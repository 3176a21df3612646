/*
 * Drives the main window through its own controls and checks which command each one runs. The
 * fixture puts recorders in place of the dialogs, the exit handler and the command hooks, all held
 * by one AppState, and then defines, prepares and activates the window on that state. A test sends
 * a click, key, resize or menu trigger and compares what arrived in the shared log or exit code.
 * Starting the window already writes an entry, so tests that compare entries clear the log before
 * they act.
 */
#include "windowactions.h"

#include "appstate.h"
#include "controlnames.h"
#include "form.h"
#include "ownerbutton.h"
#include "richedit.h"
#include "startup.h"
#include "statusbar.h"
#include "mainwindow.h"
#include "guiapp.h"
#include "textstreams.h"

#include <QApplication>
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

using lectorel::testing::ensureApplication;

// Answers at once without showing anything: questions get No and file choosers an empty path. The
// log belongs to the test and has to outlive this object.
class RecordingDialogs : public tk::Dialogs {
public:
  explicit RecordingDialogs(QStringList* log) : log_(log) {}
  void showStopBox(const QString& text, const QString& title, bool) override { *log_ << title + u'|' + text; }
  tk::Answer askYesNoCancel(const QString&, const QString&) override { return tk::Answer::No; }
  tk::Answer askYesNo(const QString&, const QString&) override { return tk::Answer::No; }
  QString chooseFileToOpen(const std::vector<tk::FileFilter>&, const QString&) override { return {}; }
  QString chooseFileToSave(const std::vector<tk::FileFilter>&, const QString&, const QString&, bool,
                  const QString&) override {
    return {};
  }
  bool openAddress(const QString& address) override {
    *log_ << QStringLiteral("open|") + address;
    return true;
  }

private:
  QStringList* log_;
};

// The window with every command replaced by a note of its name and event context.
class WindowActionsTest : public ::testing::Test {
protected:
  // The hooks are filled before the window is built because starting it already runs openAtStart.
  void SetUp() override {
    ensureApplication();
    app::initSettings(state.settings, state.window, "/opt/Lectorel/lectorel");
    // Only stores the code, so a test can tell a close that went through (a value) from one that
    // did not (nullopt).
    state.kit.setExitHandler([this](int code) { exitCode = code; });
    state.kit.setDialogs(std::make_unique<RecordingDialogs>(&log));
    // The control name is read when the hook runs, not here, so each entry shows the event context
    // of that moment. Only the pointer to the text is kept, hence string literals as arguments.
    auto note = [this](const char* what) {
      return [this, what] { log << QString::fromLatin1(what) + u'@' + state.kit.contextControl(); };
    };
    app::CommandHooks& h = state.hooks;
    h.openAtStart = note("openAtStart");
    h.newDocument = note("newDocument");
    h.openDocument = [this](const std::string& path) {
      log << QStringLiteral("openDocument(%1)@%2")
                 .arg(QString::fromStdString(path), state.kit.contextControl());
    };
    h.saveAsPage = note("saveAsPage");
    // The flag is logged as 1 or 0, which shows whether the button asked for on or off.
    h.boldAction = [this](bool on) { log << QStringLiteral("BOLD(%1)").arg(on); };
    h.underlineAction = [this](bool on) { log << QStringLiteral("UNDER(%1)").arg(on); };
    h.applySize = note("applySize");
    h.applyTextColor = note("applyTextColor");
    h.applyPageBackground = note("applyPageBackground");
    h.undoAction = note("undoAction");
    h.redoAction = note("redoAction");
    h.copyAction = note("copyAction");
    h.cutAction = note("cutAction");
    h.pasteAction = note("pasteAction");
    h.selectAllAction = note("selectAllAction");
    form.reset(app::MainWindow::define(state));
    app::MainWindow::prepare(state, form.get());
    app::MainWindow::activate(state, form.get());
    // Set only after activation, so feedback run while the window starts leaves no entry in the
    // log.
    h.selectionFeedback = note("selectionFeedback");
  }
  template <class T>
  T* get(QStringView name) {
    // Gives null when the control is not a T. Callers use the result straight away, so T has to
    // match the control.
    return dynamic_cast<T*>(form->control(name));
  }
  void click(QStringView name) { QTest::mouseClick(get<QWidget>(name), Qt::LeftButton); }
  // Asks the form and not the application: a widget remembers which child last got the focus even
  // while its window is not active.
  bool editorHasFocus() { return form->focusWidget() == state.editor; }

  // Declared before state so that it is destroyed after it: the dialogs held there point to this
  // list. The form comes last for the same reason, as it must go before the state it was built on.
  QStringList log;
  std::optional<int> exitCode;
  app::AppState state;
  std::unique_ptr<tk::Form> form;
};

TEST_F(WindowActionsTest, InitialisationOpensTheStartDocument) {
  // Nothing follows the @ because no control's event is running at start.
  EXPECT_EQ(log, QStringList{QStringLiteral("openAtStart@")});
}

TEST_F(WindowActionsTest, ResizeAt250By200AndBack) {
  form->resize(250, 200);
  // The margins stay fixed: at 250 x 200 the close button sits at 250 - 25 = 225, the minimize
  // button at 250 - 42 = 208, and the editor measures 250 - 16 = 234 by 200 - 105 = 95. The top
  // picture and the two lines keep their 450 and are simply cut off.
  const struct {
    QStringView control;
    const char16_t* property;
    int value;
  } small[] = {{app::kCloseButton, u"Col", 225},   {app::kMinimizeButton, u"Col", 208},
               {app::kEditor, u"Width", 234},      {app::kEditor, u"Height", 95},
               {app::kTitleLabel, u"Width", 200},  {app::kTopPicture, u"Width", 450},
               {app::kCaptionLine, u"Width", 450}, {app::kToolbarLine, u"Width", 450}};
  for (const auto& c : small)
    EXPECT_EQ(state.kit.getProperty(app::kMainWindow, c.control, c.property).toInt(), c.value) << c.control;
  EXPECT_EQ(form->statusBar()->width(), 250);
  form->grab().save(QStringLiteral(LECTOREL_RENDER_DIR "/mainwindow-250x200.png"));
  // Back at the start size every control checked must have its exact start rectangle again, so
  // shrinking may not lose or round anything.
  form->resize(450, 560);
  EXPECT_EQ(get<QWidget>(app::kCloseButton)->geometry(), QRect(425, 5, 16, 16));
  EXPECT_EQ(get<QWidget>(app::kMinimizeButton)->geometry(), QRect(408, 5, 16, 16));
  EXPECT_EQ(get<QWidget>(app::kEditor)->geometry(), QRect(5, 75, 434, 455));
  EXPECT_EQ(get<QWidget>(app::kTitleLabel)->geometry(), QRect(10, 5, 400, 20));
}

TEST_F(WindowActionsTest, SizeEventsBeforeTheActivationMoveNothing) {
  app::AppState fresh;
  app::initSettings(fresh.settings, fresh.window, "/opt/Lectorel/lectorel");
  std::unique_ptr<tk::Form> hidden(app::MainWindow::define(fresh));
  hidden->resize(300, 300);
  // The form is defined but neither prepared nor activated. With the layout at work the width
  // would be 300 - 16 = 284; 434 is the value it was defined with.
  EXPECT_EQ(fresh.kit.getProperty(app::kMainWindow, app::kEditor, u"Width").toInt(), 434);
}

TEST_F(WindowActionsTest, ToolbarButtonsRunTheirCommandThenReturnTheFocus) {
  const struct {
    QStringView button;
    const char* logged;
    bool focusReturns;
  } cases[] = {{app::kNewButton, "newDocument@NewButton", true},
               {app::kOpenButton, "openDocument()@OpenButton", true},
               {app::kSaveButton, "saveAsPage@SaveButton", true},
               {app::kBoldButton, "BOLD(1)", true},
               {app::kUnderlineButton, "UNDER(1)", true},
               {app::kUndoButton, "undoAction@UndoButton", true},
               {app::kRedoButton, "redoAction@RedoButton", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    // Takes the focus away from the editor first, so finding it there afterwards proves the
    // command gave it back.
    get<QWidget>(app::kNewButton)->setFocus();
    log.clear();
    click(c.button);
    // Only the first entry counts; whatever follows the command's own entry is left open.
    EXPECT_EQ(log.value(0), QString::fromLatin1(c.logged));
    EXPECT_EQ(editorHasFocus(), c.focusReturns);
  }
  // The button asks for the opposite of boldShown: false gave BOLD(1) above, true gives BOLD(0).
  // The recording hook does not change the flag, so it is set by hand.
  state.window.boldShown = true;
  log.clear();
  click(app::kBoldButton);
  EXPECT_EQ(log, QStringList{QStringLiteral("BOLD(0)")});
}

TEST_F(WindowActionsTest, OnlyTheUsersChoiceRunsAPickersAction) {
  for (QStringView name : {app::kSizePicker, app::kTextColorPicker, app::kBackgroundPicker}) {
    log.clear();
    state.kit.setProperty(app::kMainWindow, name, u"Value", 3);
    EXPECT_TRUE(log.isEmpty()) << name;
  }
  auto* size = get<QComboBox>(app::kSizePicker);
  size->setFocus();
  // The loop left entry 3 showing; starting from 1 gives the Down key a next entry to move to.
  state.kit.setProperty(app::kMainWindow, app::kSizePicker, u"Value", 1);
  QTest::keyClick(size, Qt::Key_Down);
  EXPECT_EQ(state.kit.getProperty(app::kMainWindow, app::kSizePicker, u"Value").toInt(), 2);
  EXPECT_EQ(log, QStringList{QStringLiteral("applySize@SizePicker")});
  EXPECT_TRUE(editorHasFocus());
  log.clear();
  // This picker still shows entry 3 from the loop, so Up is a real change.
  QTest::keyClick(get<QComboBox>(app::kBackgroundPicker), Qt::Key_Up);
  EXPECT_EQ(log, QStringList{QStringLiteral("applyPageBackground@BackgroundPicker")});
}

TEST_F(WindowActionsTest, MenuEntriesRunTheirCommandsWithFocusReturn) {
  const QList<QAction*> actions = form->contextMenu()->actions();
  // In menu order. The loop skips the null at index 3, and the last entry runs with an empty event
  // context, so nothing follows its @.
  const char* expected[] = {"copyAction@CopyEntry", "cutAction@CutEntry", "pasteAction@PasteEntry", nullptr,
                            "selectAllAction@"};
  for (int i = 0; i < 5; ++i) {
    if (!expected[i]) continue;
    get<QWidget>(app::kNewButton)->setFocus();
    log.clear();
    actions[i]->trigger();
    // The whole log is compared, so returning the focus may not run another logged command.
    EXPECT_EQ(log, QStringList{QString::fromLatin1(expected[i])});
    EXPECT_TRUE(editorHasFocus()) << i;
  }
}

TEST_F(WindowActionsTest, SelectionChangeInTheEditorRunsTheFeedback) {
  log.clear();
  QTest::keyClicks(state.editor, QStringLiteral("ab"));
  // Each typed letter moves the caret, so two letters give two entries.
  EXPECT_EQ(log, (QStringList{QStringLiteral("selectionFeedback@Editor"),
                              QStringLiteral("selectionFeedback@Editor")}));
}

TEST_F(WindowActionsTest, OnlyTheWebItemOfTheStatusBarDoesSomething) {
  auto* bar = form->statusBar();
  for (int item = 1; item <= 3; ++item)
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->itemRect(item).center());
  // Only entries from openAddress() are looked at; the clicks may log other things.
  EXPECT_TRUE(log.filter(QStringLiteral("open|")).isEmpty());
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->itemRect(4).center());
  EXPECT_EQ(log.filter(QStringLiteral("open|")),
            QStringList{QStringLiteral("open|") + QString::fromStdString(state.window.webAddress)});
}

// A file of the user's named like the old working file, in the current directory: never the
// program's business.
class FolderWithUsersFile {
public:
  // The old directory is stored before the body changes it, so the destructor can go back there.
  FolderWithUsersFile() : saved_(QDir::currentPath()) {
    QDir::setCurrent(folder_.path());
    QFile file(QStringLiteral("tmp.rtf"));
    created_ = file.open(QIODevice::WriteOnly) && file.write("the user's own") > 0;
  }
  // The body runs before the members are destroyed, so the folder is no longer the current
  // directory when QTemporaryDir removes it.
  ~FolderWithUsersFile() { QDir::setCurrent(saved_); }
  FolderWithUsersFile(const FolderWithUsersFile&) = delete;
  FolderWithUsersFile& operator=(const FolderWithUsersFile&) = delete;
  bool created() const { return created_; }
  // The name is relative: this looks at the right file only while the current directory is still
  // the folder.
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
  // Both ways run on the same window, one after the other, which works because the exit handler
  // only records the code.
  for (const bool button : {true, false}) {
    SCOPED_TRACE(button ? "close button" : "close from outside");
    // Without the reset the second way could pass on the code left by the first.
    exitCode.reset();
    if (button)
      click(app::kCloseButton);
    else
      form->close();
    EXPECT_TRUE(here.untouched());
    ASSERT_TRUE(exitCode.has_value());
    EXPECT_EQ(*exitCode, 0);
  }
}

TEST_F(WindowActionsTest, MinimizeButton) {
  click(app::kMinimizeButton);
  // Tests the one flag, as the state may hold others besides it.
  EXPECT_TRUE(form->windowState() & Qt::WindowMinimized);
  EXPECT_FALSE(exitCode.has_value());
}

}  // namespace
