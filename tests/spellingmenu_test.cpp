/*
 * Drives spell checking through a whole window, as a user would: words are typed, the wrong ones
 * are found by their red wave, and entries of the right-click menu are chosen with the mouse.
 * Checking goes on after the typing, so the tests wait for the expected list of underlined words
 * instead of reading it once. User data is led into the test's own folder, which keeps added words
 * apart from those of the person running the suite. Two tests put a second window over the same
 * folder to stand for the next run.
 */
#include "cp1251.h"
#include "spellhighlighter.h"
#include "spellingmenu.h"
#include "spellingsetting.h"
#include "userwindow.h"

#include <QMenu>
#include <QScrollBar>
#include <QTextEdit>

#include <memory>

namespace {

using testwin::UserWindow;

class SpellingMenuTest : public testwin::InFreshFolder {
protected:
  void SetUp() override {
    InFreshFolder::SetUp();
    // Must come before the window is built, so that the personal list is looked for and written
    // under root.
    data = std::make_unique<testwin::ScopedEnvironment>("XDG_DATA_HOME",
                                                        root.filePath(QStringLiteral(".local/share")));
    app::storeSpellChecking(true);  // as on a first run
    w = std::make_unique<UserWindow>(root.path());
  }
  void TearDown() override {
    // The window goes first, while the changed environment is still in force; the rest is undone
    // in the reverse order of SetUp.
    w.reset();
    app::storeSpellChecking(true);  // the suites after this one start from a first run
    data.reset();
    InFreshFolder::TearDown();
  }

  // Types text of any script, a key press carrying each character; a line end is Enter.
  void type(const QString& text) {
    for (const QChar ch : text) {
      if (ch == u'\n') {
        QTest::keyClick(&w->editor(), Qt::Key_Return);
        continue;
      }
      // The character travels as the text of the event, with no key code, because QTest's own key
      // clicks take only Latin characters.
      QTest::sendKeyEvent(QTest::Press, &w->editor(), Qt::Key_unknown, QString(ch), Qt::NoModifier);
      QTest::sendKeyEvent(QTest::Release, &w->editor(), Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
  }
  // Gives the first occurrence, or -1 when the word is not in the text.
  int positionOf(const QString& word) { return static_cast<int>(w->editor().toPlainText().indexOf(word)); }

  // The words shown with the red wave, as the text has them.
  QStringList underlined() {
    // The waves are extra selections laid over the text and not formats of the document, so they
    // are read from the editor. Selections of another style or colour are passed over.
    QStringList words;
    for (const QTextEdit::ExtraSelection& selection : w->editor().extraSelections())
      if (selection.format.underlineStyle() == QTextCharFormat::WaveUnderline &&
          selection.format.underlineColor() == QColor(Qt::red))
        words << selection.cursor.selectedText();
    return words;
  }
  // Waits until the words checked are underlined as `words`, or for ten seconds.
  bool underlinedBecome(const QStringList& words) {
    // The event loop runs during the wait, so checking can go on. The list must match whole and in
    // order; an empty one is met at once if nothing has been underlined yet.
    return QTest::qWaitFor([&] { return underlined() == words; }, 10000);
  }

  // Right-clicks the middle of the word and returns the menu that opens.
  QMenu* rightClick(const QString& word) {
    // Half the length past the start is well inside the word: for the six letters of "малоко" at 8
    // this is 11.
    const int at = positionOf(word) + static_cast<int>(word.size()) / 2;
    QWidget* viewport = w->editor().viewport();
    const QPoint local = w->pointOf(at);
    QContextMenuEvent event(QContextMenuEvent::Mouse, local, viewport->mapToGlobal(local));
    QApplication::sendEvent(viewport, &event);
    QMenu* menu = w->form->contextMenu();
    // The menu has to be on the screen before choose() can click an entry by its geometry.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(menu));
    return menu;
  }
  QStringList entryTexts(QMenu* menu) {
    QStringList texts;
    for (QAction* action : menu->actions()) texts << action->text();
    return texts;
  }
  // Chooses the menu's entry with the text, with the mouse, as a user would.
  void choose(QMenu* menu, const QString& text) {
    for (QAction* action : menu->actions())
      if (action->text() == text) {
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        // Lets the events that the choice has queued run before the caller looks at the result.
        QApplication::processEvents();
        return;
      }
    ADD_FAILURE() << "no entry " << text.toStdString();
  }
  QAction* checkingSwitch() { return w->get<QAction>(app::kSpellCheckEntry); }
  std::string saveAs(const QString& name) {
    // The answer is laid ready before the click, since the save asks for a name while the click is
    // handled.
    w->dialogs->saveAnswers = {path(name)};
    w->click(app::kSaveButton);
    return testwin::readBytes(path(name));
  }

  // Members are destroyed in reverse order, so the window goes before the environment even without
  // TearDown.
  std::unique_ptr<testwin::ScopedEnvironment> data;
  std::unique_ptr<UserWindow> w;
};

TEST_F(SpellingMenuTest, AMisspeltWordIsUnderlinedAndASuggestionReplacesItInOneStep) {
  // Russian and English are checked in one text, and neither the number 2024 nor the mixed "R2D2"
  // may be marked.
  type(QStringLiteral("Мы пили малоко и читали a boook, 2024 R2D2."));
  ASSERT_TRUE(underlinedBecome({QStringLiteral("малоко"), QStringLiteral("boook")}))
      << underlined().join(u',');

  QMenu* menu = rightClick(QStringLiteral("малоко"));
  const QStringList entries = entryTexts(menu);
  const qsizetype add = entries.indexOf(QStringLiteral("Добавить в словарь"));
  // The suggestions stand first, so the index of this entry is also their number: at least one and
  // at most five.
  ASSERT_GE(add, 1) << entries.join(u',').toStdString();
  EXPECT_LE(add, 5);
  EXPECT_TRUE(entries.mid(0, add).contains(QStringLiteral("молоко"))) << entries.join(u',').toStdString();
  EXPECT_EQ(entries.value(add + 1), QStringLiteral("Пропустить"));
  // The separator parts the word's own entries from the editor's usual ones.
  EXPECT_TRUE(menu->actions().value(add + 2)->isSeparator());
  EXPECT_EQ(entries.value(add + 3), QStringLiteral("Копировать"));

  choose(menu, QStringLiteral("молоко"));
  EXPECT_EQ(w->editor().toPlainText(), QStringLiteral("Мы пили молоко и читали a boook, 2024 R2D2."));
  EXPECT_TRUE(underlinedBecome({QStringLiteral("boook")})) << underlined().join(u',');
  // Closed, the menu has the word's entries no more.
  QApplication::processEvents();
  EXPECT_FALSE(entryTexts(menu).contains(QStringLiteral("Пропустить")));

  // A single undo must bring the whole word back; a replacement recorded as a deletion and an
  // insertion would need two.
  w->click(app::kUndoButton);
  EXPECT_EQ(w->editor().toPlainText(), QStringLiteral("Мы пили малоко и читали a boook, 2024 R2D2."));
  EXPECT_TRUE(underlinedBecome({QStringLiteral("малоко"), QStringLiteral("boook")}));
}

TEST_F(SpellingMenuTest, AWordAddedToTheDictionaryLosesItsUnderlineAndIsInTheList) {
  type(QStringLiteral("Лекторель и Кворкс"));
  ASSERT_TRUE(underlinedBecome({QStringLiteral("Лекторель"), QStringLiteral("Кворкс")}));
  choose(rightClick(QStringLiteral("Лекторель")), QStringLiteral("Добавить в словарь"));
  EXPECT_TRUE(underlinedBecome({QStringLiteral("Кворкс")}));
  const QString list = app::SpellingMenu::personalListPath();
  EXPECT_TRUE(list.startsWith(root.path())) << list.toStdString();
  EXPECT_EQ(testwin::readBytes(list), "Лекторель\n");

  // Skipped, a word is known for the session and never written down.
  choose(rightClick(QStringLiteral("Кворкс")), QStringLiteral("Пропустить"));
  EXPECT_TRUE(underlinedBecome({}));
  EXPECT_EQ(testwin::readBytes(list), "Лекторель\n");

  // The next run knows the added word from its list, and not the skipped one.
  w = std::make_unique<UserWindow>(root.path());
  type(QStringLiteral("Лекторель и Кворкс"));
  EXPECT_TRUE(underlinedBecome({QStringLiteral("Кворкс")})) << underlined().join(u',');
}

TEST_F(SpellingMenuTest, TheSwitchTurnsCheckingOffAndIsRememberedForTheNextRun) {
  ASSERT_TRUE(checkingSwitch()->isChecked());
  type(QStringLiteral("малоко"));
  ASSERT_TRUE(underlinedBecome({QStringLiteral("малоко")}));
  // The menu's entry and the window's switch share one state: choosing the entry unchecks the
  // switch, clears the waves and stores the choice.
  choose(rightClick(QStringLiteral("малоко")), QStringLiteral("Проверять орфографию"));
  EXPECT_FALSE(checkingSwitch()->isChecked());
  EXPECT_TRUE(underlined().isEmpty());
  EXPECT_FALSE(app::storedSpellChecking());
  // Off, a misspelt word offers nothing of its own.
  QMenu* menu = rightClick(QStringLiteral("малоко"));
  EXPECT_FALSE(entryTexts(menu).contains(QStringLiteral("Добавить в словарь")));
  // Nothing was chosen from this menu, so it is closed by hand before its window is replaced.
  menu->hide();

  // The new window is built before the assignment destroys the old one, so the choice must already
  // be stored by now.
  w = std::make_unique<UserWindow>(root.path());
  EXPECT_FALSE(checkingSwitch()->isChecked());
  type(QStringLiteral("малоко"));
  // An empty list is true from the start and cannot be waited for, so checking is given time to do
  // wrong.
  QTest::qWait(200);
  EXPECT_TRUE(underlined().isEmpty());
  // Turned on again, checking also covers the text typed while it was off.
  checkingSwitch()->trigger();
  EXPECT_TRUE(app::storedSpellChecking());
  EXPECT_TRUE(underlinedBecome({QStringLiteral("малоко")}));
}

TEST_F(SpellingMenuTest, SaveWritesTheSameBytesWithCheckingOnAndOff) {
  type(QStringLiteral("Мы пили малоко.\nA boook of words."));
  ASSERT_TRUE(underlinedBecome({QStringLiteral("малоко"), QStringLiteral("boook")}));
  // The first save is made with two waves on the screen and the second with none, so equal bytes
  // show that the waves stay out of the file.
  const std::string checked = saveAs(QStringLiteral("checked.htm"));
  checkingSwitch()->trigger();
  ASSERT_TRUE(underlined().isEmpty());
  const std::string unchecked = saveAs(QStringLiteral("unchecked.htm"));
  // Two empty results would be equal as well.
  EXPECT_FALSE(checked.empty());
  EXPECT_EQ(checked, unchecked);
  EXPECT_EQ(checked.find("<u>"), std::string::npos);
}

TEST_F(SpellingMenuTest, AWordMendedByTypingLosesItsUnderline) {
  type(QStringLiteral("Мы пили малоко"));
  ASSERT_TRUE(underlinedBecome({QStringLiteral("малоко")}));
  // The second letter of the word: with "малоко" at 8, the range 9 to 10 holds the letter to be
  // replaced.
  const int wrong = positionOf(QStringLiteral("малоко")) + 1;
  w->editor().selectRange(wrong, wrong + 1);
  type(QStringLiteral("о"));
  EXPECT_EQ(w->editor().toPlainText(), QStringLiteral("Мы пили молоко"));
  EXPECT_TRUE(underlinedBecome({}));
  // The caret was left inside the mended word; the next words have to go after it.
  w->editor().selectRange(w->editor().textLength(), -1);
  type(QStringLiteral(" и кафе Lectorel"));
  EXPECT_TRUE(underlinedBecome({QStringLiteral("Lectorel")}));
}

TEST_F(SpellingMenuTest, AnOpenedTextIsCheckedToItsEndBetweenEventsAndScrollingShowsItsWords) {
  QStringList lines;
  // Far more lines than the window can show, with the one misspelt word after them all.
  for (int i = 0; i < 3000; ++i) lines << QStringLiteral("Строка %1 текста для чтения на телефоне.").arg(i);
  lines << QStringLiteral("В конце малоко.");
  const QString file = path(QStringLiteral("long.txt"));
  testwin::writeBytes(file, codec::cp1251::fromUtf8(lines.join(QStringLiteral("\r\n")).toStdString()));
  w->dialogs->openAnswers = {file};
  w->click(app::kOpenButton);
  auto* highlighter = w->form->findChild<SpellHighlighter*>();
  ASSERT_NE(highlighter, nullptr);
  // The order matters: checkedToEnd() is asked only once there is a checker.
  ASSERT_TRUE(QTest::qWaitFor([&] { return highlighter->checker() && highlighter->checkedToEnd(); }, 10000));
  // The whole text has been checked, yet no wave is shown, because the wrong word is still out of
  // view.
  EXPECT_TRUE(underlined().isEmpty());
  const int last = positionOf(QStringLiteral("малоко"));
  // The highlighter knows the word before it is drawn, and gives its start and the position just
  // past its six letters.
  EXPECT_EQ(highlighter->misspeltWordAt(last + 2), std::pair(last, last + 6));
  w->editor().selectRange(last, last);
  w->editor().ensureCursorVisible();
  EXPECT_TRUE(underlinedBecome({QStringLiteral("малоко")})) << underlined().join(u',');
}

}  // namespace
