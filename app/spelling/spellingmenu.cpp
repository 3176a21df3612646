/*
 * Ties the spelling highlighter to the context menu and to the stored switch. Until start() has
 * brought the dictionaries there is no checker, and menuOpening() adds no word entries. Over a
 * misspelt word it puts temporary entries at the head of the menu, held in wordEntries_ until the
 * menu closes or opens again. Each entry captures the word's range or text at that moment, so its
 * action does not depend on where the caret stands.
 */
#include "spellingmenu.h"

#include "appstate.h"
#include "controlnames.h"
#include "dictionaryloader.h"
#include "form.h"
#include "richedit.h"
#include "spellchecker.h"
#include "spellhighlighter.h"
#include "spellingsetting.h"
#include "systemreason.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QStandardPaths>
#include <QTextCursor>
#include <QTimer>

namespace app {

namespace {

std::string utf8(const QString& text) { return text.toStdString(); }

}  // namespace

SpellingMenu::SpellingMenu(AppState& state, tk::Form& window, RichEdit& editor, QMenu& menu, QAction* after)
    : QObject(&window),
      state_(state),
      window_(window),
      editor_(editor),
      menu_(menu),
      highlighter_(new SpellHighlighter(&editor)),
      switch_(new QAction(QStringLiteral("Проверять орфографию"), &window)) {
  switch_->setObjectName(kSpellCheckEntry.toString());
  switch_->setCheckable(true);
  switch_->setChecked(storedSpellChecking());
  highlighter_->setEnabled(switch_->isChecked());
  connect(switch_, &QAction::triggered, this, &SpellingMenu::switchChecking);
  // Qt inserts before an action, so the one following after is looked up: with after at index 4 it
  // is entry 5. When after is the last, value() gives null and both insertions append.
  QAction* next = menu_.actions().value(menu_.actions().indexOf(after) + 1);
  menu_.insertSeparator(next);
  menu_.insertAction(next, switch_);
  connect(&window_, &tk::Form::contextMenuOpening, this, &SpellingMenu::menuOpening);
  // The chosen entry runs before the menu's hiding is over; its entries go after it.
  connect(&menu_, &QMenu::aboutToHide, this,
          [this] { QTimer::singleShot(0, this, &SpellingMenu::removeWordEntries); });
}

QString SpellingMenu::personalListPath() {
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
         QStringLiteral("/personal-dictionary.txt");
}

// Once a checker is set, further calls keep it, so switchChecking() may call this each time.
void SpellingMenu::start() {
  if (highlighter_->checker()) return;
  DictionaryLoader::request(this, [this](std::shared_ptr<spelling::Dictionaries> dictionaries) {
    highlighter_->setChecker(
        std::make_shared<spelling::SpellChecker>(std::move(dictionaries), utf8(personalListPath())));
  });
}

void SpellingMenu::menuOpening(QWidget* control) {
  // Entries of the previous opening may still be here, since their removal waits for the event
  // loop.
  removeWordEntries();
  if (control != &editor_ || !highlighter_->checker()) return;
  // The menu's position is global, while cursorForPosition() takes viewport coordinates.
  const QPoint at = editor_.viewport()->mapFromGlobal(window_.contextMenuPosition());
  const auto word = highlighter_->misspeltWordAt(editor_.cursorForPosition(at).position());
  if (!word) return;
  const auto [start, end] = *word;
  QTextCursor range(editor_.document());
  range.setPosition(start);
  range.setPosition(end, QTextCursor::KeepAnchor);
  const QString text = range.selectedText();
  // Taken before anything is added: inserting each entry before this same action keeps their
  // order, so suggestions a and b give a, b, the two word commands, the separator, then the old
  // first entry.
  QAction* first = menu_.actions().value(0);
  for (const std::string& suggestion : highlighter_->checker()->suggestions(utf8(text))) {
    const QString with = QString::fromStdString(suggestion);
    connect(wordEntry(with, first), &QAction::triggered, this,
            [this, start, end, with] { replaceWord(start, end, with); });
  }
  connect(wordEntry(QStringLiteral("Добавить в словарь"), first), &QAction::triggered, this,
          [this, text] { addToDictionary(text); });
  connect(wordEntry(QStringLiteral("Пропустить"), first), &QAction::triggered, this,
          [this, text] { skipWord(text); });
  QAction* separator = new QAction(&menu_);
  separator->setSeparator(true);
  menu_.insertAction(first, separator);
  wordEntries_.append(separator);
}

QAction* SpellingMenu::wordEntry(const QString& text, QAction* before) {
  auto* entry = new QAction(text, &menu_);
  menu_.insertAction(before, entry);
  wordEntries_.append(entry);
  return entry;
}

void SpellingMenu::removeWordEntries() {
  for (QAction* entry : wordEntries_) {
    menu_.removeAction(entry);
    // removeAction() only takes the entry off the menu; it stays a child of menu_ and would pile
    // up there with each opening.
    entry->deleteLater();
  }
  wordEntries_.clear();
}

void SpellingMenu::replaceWord(int start, int end, const QString& with) {
  QTextCursor range(editor_.document());
  range.setPosition(start);
  range.setPosition(end, QTextCursor::KeepAnchor);
  // The new word takes the format of the one it replaces, in one step of the undo history.
  const QTextCharFormat format = range.charFormat();
  range.beginEditBlock();
  range.insertText(with, format);
  range.endEditBlock();
  // After the insertion the cursor stands behind the new word, so the caret moves there with
  // nothing selected.
  editor_.setTextCursor(range);
}

void SpellingMenu::addToDictionary(const QString& word) {
  const files::FileStatus written = highlighter_->checker()->addToPersonalList(utf8(word));
  highlighter_->recheck();
  if (!written)
    state_.kit.dialogs().showStopBox(
        QStringLiteral("Словарь не записан\n%1\n%2")
            .arg(QString::fromStdString(written.path), systemReason(written.error, written.reason)),
        QStringLiteral("Внимание"), false);
}

void SpellingMenu::skipWord(const QString& word) {
  highlighter_->checker()->skip(utf8(word));
  highlighter_->recheck();
}

void SpellingMenu::switchChecking(bool on) {
  storeSpellChecking(on);
  highlighter_->setEnabled(on);
  // Turning the check on may be the first need for the dictionaries; turning it off leaves the
  // checker in place.
  if (on) start();
}

}  // namespace app
