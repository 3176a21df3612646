#pragma once

// The real main window with the program's commands, driven offscreen as a user would,
// with the file dialogs answered from a script.

#include "appstate.h"
#include "backgroundsave.h"
#include "controlnames.h"
#include "ownerbutton.h"
#include "richedit.h"
#include "startup.h"
#include "statusbar.h"
#include "mainwindow.h"
#include "guiapp.h"
#include "testdata.h"
#include "textstreams.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <ostream>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

/// Texts in failure messages as their letters.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace testwin {

using lectorel::testing::ensureApplication;

/// One call of a file dialog as the program made it.
struct DialogCall {
  QString kind;  // "open" or "save"
  QString title;
  std::vector<tk::FileFilter> filters;
  QString folder;
  QString fileName;
  bool keepCurrentDirectory = true;
  QStringList choices;  // the open dialog's picker beside the file, when it had one
  QStringList offered;  // the files the open dialog's side bar offers first
  std::size_t type = 0;  // the type a save dialog showed first
};

/// Dialogs that answer from queues and remember what they were asked; like the system's
/// dialogs, a chosen file moves the current directory to its folder.
class ScriptedDialogs : public tk::Dialogs {
public:
  std::deque<QString> openAnswers;
  std::deque<QString> saveAnswers;
  std::deque<int> openChoices;  // the picker's entry with each open answer; the first when none
  std::deque<std::size_t> saveTypeAnswers;  // the types chosen; the one shown first when none is queued
  std::vector<DialogCall> calls;
  QStringList boxes;               // "title|text"
  std::deque<tk::Answer> answers;  // to questions; No when none is queued
  QStringList questions;           // "title|text"
  QStringList addresses;           // handed to the web opener

  void showStopBox(const QString& text, const QString& title, bool) override { boxes << title + u'|' + text; }
  tk::Answer askYesNoCancel(const QString& text, const QString& title) override {
    questions << title + u'|' + text;
    if (answers.empty()) return tk::Answer::No;
    const tk::Answer answer = answers.front();
    answers.pop_front();
    return answer;
  }
  tk::Answer askYesNo(const QString& text, const QString& title) override {
    return askYesNoCancel(text, title) == tk::Answer::Yes ? tk::Answer::Yes : tk::Answer::No;
  }
  QString chooseFileToOpen(const std::vector<tk::FileFilter>& filters, const QString& title,
                           const QStringList& offered) override {
    calls.push_back({QStringLiteral("open"), title, filters, {}, {}, false, {}, offered});
    return answer(openAnswers, false);
  }
  tk::OpenChoice chooseFileToOpenWith(const std::vector<tk::FileFilter>& filters, const QString& title,
                                      const QStringList& choices, const QStringList& offered) override {
    calls.push_back({QStringLiteral("open"), title, filters, {}, {}, false, choices, offered});
    int choice = 0;
    if (!openChoices.empty()) {
      choice = openChoices.front();
      openChoices.pop_front();
    }
    return {answer(openAnswers, false), choice};
  }
  QString chooseFileToSave(const std::vector<tk::FileFilter>& filters, const QString& title,
                           const QString& folder, bool keep, const QString& fileName) override {
    calls.push_back({QStringLiteral("save"), title, filters, folder, fileName, keep, {}, {}});
    return answer(saveAnswers, keep);
  }
  QString chooseFileAndTypeToSave(const std::vector<tk::FileFilter>& filters, const QString& title,
                                  const QString& folder, bool keep, const QString& fileName,
                                  std::size_t& type) override {
    const QString chosen = chooseFileToSave(filters, title, folder, keep, fileName);
    calls.back().type = type;
    if (!saveTypeAnswers.empty()) {
      if (!chosen.isEmpty()) type = saveTypeAnswers.front();
      saveTypeAnswers.pop_front();
    }
    return chosen;
  }
  bool openAddress(const QString& address) override {
    addresses << address;
    return true;
  }

private:
  static QString answer(std::deque<QString>& queue, bool keep) {
    if (queue.empty()) return {};
    QString path = queue.front();
    queue.pop_front();
    if (!path.isEmpty() && !keep) QDir::setCurrent(QFileInfo(path).absolutePath());
    return path;
  }
};

/// A started main window with its program folder and current directory in a fresh folder.
class UserWindow {
public:
  explicit UserWindow(const QString& programFolder, bool activate = true) {
    ensureApplication();
    app::initSettings(state.settings, state.window,
                      (programFolder + QStringLiteral("/lectorel")).toStdString());
    auto scripted = std::make_unique<ScriptedDialogs>();
    dialogs = scripted.get();
    state.kit.setDialogs(std::move(scripted));
    state.kit.setExitHandler([this](int code) { exitCode = code; });
    form = std::make_unique<app::MainWindow>(state);
    if (activate) form->activate();
  }

  /// A control by the name a test knows it by: widgets, menu entries, the swatches.
  template <class T = QWidget>
  T* get(QStringView name) {
    return form->findChild<T*>(name.toString());
  }
  RichEdit& editor() { return *state.editor; }
  /// Clicks a control; as a user looks at a saved file only once it is there, a save the click
  /// started is waited for.
  void click(QStringView name) {
    startClick(name);
    waitForSave();
  }
  /// Clicks a control and goes on at once, while a save it started is still being written.
  void startClick(QStringView name) { QTest::mouseClick(get(name), Qt::LeftButton); }
  /// Turns the event loop until the save being written has ended and its end been told.
  void waitForSave() {
    while (app::saving(state)) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  /// Chooses an entry (1-based) of a picker, as a user would: with an arrow key when it is next
  /// to the one shown, from the open list otherwise.
  void choose(QStringView picker, int entry) {
    auto* combo = get<QComboBox>(picker);
    const int shown = combo->currentIndex() + 1;
    if (shown == entry) return;
    if (shown < 1 || std::abs(shown - entry) > 1) {
      // The arrow keys would pass through other entries, choosing each: pick from the list.
      combo->showPopup();
      QAbstractItemView* list = combo->view();
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                        list->visualRect(list->model()->index(entry - 1, 0)).center());
      return;
    }
    combo->setFocus();
    QTest::keyClick(combo, shown > entry ? Qt::Key_Up : Qt::Key_Down);
  }
  /// Where in the editor's viewport the character position is shown.
  QPoint pointOf(int position) {
    QTextCursor cursor(editor().document());
    cursor.setPosition(position);
    return editor().cursorRect(cursor).center();
  }
  /// Clicks at a position, then shift-clicks at another: the selection runs from the first
  /// to the second, whichever way.
  void dragSelect(int from, int to) {
    editor().ensureCursorVisible();
    QTest::mouseClick(editor().viewport(), Qt::LeftButton, {}, pointOf(from));
    QTest::mouseClick(editor().viewport(), Qt::LeftButton, Qt::ShiftModifier, pointOf(to));
  }
  void clickAt(int position) {
    QTest::mouseClick(editor().viewport(), Qt::LeftButton, {}, pointOf(position));
  }
  QString status(int item) { return form->statusBar()->itemText(item); }
  /// The entry a picker shows, counted from 1; 0 for none.
  int entry(QStringView picker) { return get<QComboBox>(picker)->currentIndex() + 1; }
  /// Whether a toolbar button shows its format as on.
  bool pressed(QStringView button) { return get<tk::OwnerButton>(button)->isChecked(); }

  app::AppState state;
  std::unique_ptr<app::MainWindow> form;
  ScriptedDialogs* dialogs = nullptr;
  std::optional<int> exitCode;
};

/// Runs a test in a fresh current directory and puts the old one back afterwards.
/// A file's bytes, by a path as the window names it.
inline std::string readBytes(const QString& path) { return lectorel::testing::readBytes(path.toStdString()); }

/// Writes a file whole, by a path as the window names it.
inline void writeBytes(const QString& path, const std::string& bytes) {
  std::ofstream(path.toStdString(), std::ios::binary) << bytes;
}

/// Sets an environment variable for the life of the object and puts the old value back.
class ScopedEnvironment {
public:
  ScopedEnvironment(const char* name, const QString& value)
      : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
    qputenv(name, value.toLocal8Bit());
  }
  ~ScopedEnvironment() {
    if (had_)
      qputenv(name_, old_);
    else
      qunsetenv(name_);
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
  const char* name_;
  bool had_;
  QByteArray old_;
};

/// The fresh folder is also the user's home, without a documents folder, so new documents are
/// "noname" in it and nothing reaches the real home.
class InFreshFolder : public ::testing::Test {
protected:
  void SetUp() override {
    ensureApplication();
    saved = QDir::currentPath();
    ASSERT_TRUE(root.isValid());
    QDir::setCurrent(root.path());
    home = std::make_unique<ScopedEnvironment>("HOME", root.path());
    config = std::make_unique<ScopedEnvironment>("XDG_CONFIG_HOME", root.filePath(QStringLiteral(".config")));
  }
  void TearDown() override {
    config.reset();
    home.reset();
    QDir::setCurrent(saved);
  }
  QString path(const QString& name) const { return root.filePath(name); }

  QTemporaryDir root;
  QString saved;
  std::unique_ptr<ScopedEnvironment> home;
  std::unique_ptr<ScopedEnvironment> config;
};

}  // namespace testwin
