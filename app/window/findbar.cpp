/*
 * Searches the editor's whole text for a needle, steps through the matches and replaces them.
 * Typing, an option change, Enter or a button leads to matches(), which searches again when the
 * text, needle or options have changed, and then to selectMatch(), which moves the editor's
 * selection. A match in a part of the text not yet laid out is kept in pending_ until the editor's
 * lineLaidOut signal lets matchLaidOut() select it. An edit of the text marks the cached results
 * stale and drops that waiting match, because its position may no longer hold.
 */
#include "findbar.h"

#include "findops.h"
#include "installedfamily.h"
#include "keptview.h"
#include "controlnames.h"
#include "richedit.h"
#include "slicedlayout.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace app {

namespace {

// The fixed height of the controls in both lines. shownHeight() reckons with it, and the window
// places the bar by that result.
constexpr int kLineHeight = 22;
// The gap between the two lines, used by the layout and by shownHeight(), which must agree on it.
constexpr int kSpacing = 2;
// A selection longer than this, or over a paragraph break, is no needle the user meant.
constexpr int kLongestTakenSelection = 200;
// Typing in the text waits this long before the count follows it.
constexpr int kRecountAfterMs = 200;

template <class T>
T* named(QStringView name, T* widget, const QString& tip) {
  widget->setObjectName(name.toString());
  widget->setToolTip(tip);
  widget->setFixedHeight(kLineHeight);
  return widget;
}

// Without margins a line is no taller than its controls, as shownHeight() assumes.
QHBoxLayout* lineLayout() {
  auto* line = new QHBoxLayout;
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(4);
  return line;
}

}  // namespace

FindBar::FindBar(RichEdit& editor, QWidget* parent) : QWidget(parent), editor_(editor) {
  setObjectName(kFindBar.toString());
  // The installed family by name, as everywhere in the window: asked for as Arial, the font
  // would be found through fontconfig's fallbacks.
  QFont small(installedFamily(QStringLiteral("Arial")));
  small.setPointSize(8);
  setFont(small);

  needle_ =
      named(kFindField, new QLineEdit(this),
            QStringLiteral("Найти (Ctrl+F). Enter или F3 – следующее, Shift+F3 – предыдущее, Esc – закрыть"));
  needle_->setPlaceholderText(QStringLiteral("Найти"));
  count_ = named(kMatchCount, new QLabel(this), QStringLiteral("Найдено в тексте"));
  // Room for the longest fixed message, so the needle field does not change width when nothing is
  // found. It is measured after setFont(), in the bar's own small font.
  count_->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("Не найдено")));
  count_->setAlignment(Qt::AlignCenter);
  matchCase_ = named(kMatchCaseBox, new QCheckBox(QStringLiteral("Учитывать регистр"), this),
                     QStringLiteral("Различать прописные и строчные буквы"));
  wholeWord_ = named(kWholeWordBox, new QCheckBox(QStringLiteral("Слово целиком"), this),
                     QStringLiteral("Только отдельные слова, не части слов"));
  auto* closeButton = named(kFindCloseButton, new QToolButton(this), QStringLiteral("Закрыть (Esc)"));
  closeButton->setText(QStringLiteral("×"));
  closeButton->setAutoRaise(true);

  replaceLine_ = new QWidget(this);
  replacement_ = named(kReplaceField, new QLineEdit(replaceLine_),
                       QStringLiteral("Заменить на (Ctrl+H). Enter – заменить"));
  replacement_->setPlaceholderText(QStringLiteral("Заменить на"));
  replace_ = named(kReplaceButton, new QPushButton(QStringLiteral("Заменить"), replaceLine_),
                   QStringLiteral("Заменить найденное и найти следующее"));
  replaceAll_ = named(kReplaceAllButton, new QPushButton(QStringLiteral("Заменить все"), replaceLine_),
                      QStringLiteral("Заменить все совпадения, одним шагом отмены"));

  // In a narrow window the options give up their room first, the needle last.
  needle_->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("Найти слово")));
  for (QCheckBox* option : {matchCase_, wholeWord_}) option->setMinimumWidth(kLineHeight);

  QHBoxLayout* findLine = lineLayout();
  findLine->addWidget(needle_, 1);
  findLine->addWidget(count_);
  findLine->addWidget(matchCase_);
  findLine->addWidget(wholeWord_);
  findLine->addWidget(closeButton);
  QHBoxLayout* replaceLayout = lineLayout();
  replaceLine_->setLayout(replaceLayout);
  replaceLayout->addWidget(replacement_, 1);
  replaceLayout->addWidget(replace_);
  replaceLayout->addWidget(replaceAll_);
  auto* lines = new QVBoxLayout(this);
  lines->setContentsMargins(0, 0, 0, 0);
  lines->setSpacing(kSpacing);
  lines->addLayout(findLine);
  lines->addWidget(replaceLine_);
  // An explicit hide, because replacing() reads this flag and must give false before the first
  // open().
  replaceLine_->hide();
  hide();

  recount_ = new QTimer(this);
  recount_->setSingleShot(true);
  recount_->setInterval(kRecountAfterMs);
  connect(recount_, &QTimer::timeout, this, &FindBar::showCount);
  // textEdited comes from the user's typing and not from setText(), so open() can fill the needle
  // without moving the editor's selection.
  connect(needle_, &QLineEdit::textEdited, this, &FindBar::needleEdited);
  connect(needle_, &QLineEdit::returnPressed, this, [this] { findNext(false); });
  connect(matchCase_, &QCheckBox::toggled, this, &FindBar::optionsChanged);
  connect(wholeWord_, &QCheckBox::toggled, this, &FindBar::optionsChanged);
  connect(closeButton, &QToolButton::clicked, this, &FindBar::close);
  connect(replacement_, &QLineEdit::returnPressed, this, &FindBar::replaceOne);
  connect(replace_, &QPushButton::clicked, this, &FindBar::replaceOne);
  connect(replaceAll_, &QPushButton::clicked, this, &FindBar::replaceAll);
  connect(editor_.document(), &QTextDocument::contentsChange, this, &FindBar::textChanged);
  connect(&editor_, &RichEdit::lineLaidOut, this, &FindBar::matchLaidOut);
}

// Asks for the line's own hidden flag, not isVisible(), which would also be false while the whole
// bar is hidden. A closed bar thus remembers whether it had its replace line, and findNext()
// reopens it the same way.
bool FindBar::replacing() const { return !replaceLine_->isHidden(); }

// Gives 0 when hidden, 22 for one line and 2 * 22 + 2 = 46 with the replace line.
int FindBar::shownHeight() const {
  if (isHidden()) return 0;
  return replacing() ? 2 * kLineHeight + kSpacing : kLineHeight;
}

void FindBar::open(bool replacing) {
  const QTextCursor selection = editor_.textCursor();
  const QString selected = selection.selectedText();
  if (!selected.isEmpty() && selected.size() <= kLongestTakenSelection &&
      !selected.contains(QChar::ParagraphSeparator)) {
    needle_->setText(selected);
  }
  // Compared before the two calls below change both states, so that reopening a bar that already
  // looks right causes no new window layout.
  const bool changed = isHidden() || replacing != this->replacing();
  replaceLine_->setVisible(replacing);
  show();
  // Sent after show(), since the receiver asks shownHeight() for the new height.
  if (changed) emit heightChanged();
  showCount();
  // The replacement gets the focus when there is already a needle to replace; otherwise the needle
  // has to be typed first.
  QLineEdit* field = replacing && !needle_->text().isEmpty() ? replacement_ : needle_;
  field->setFocus(Qt::ShortcutFocusReason);
  field->selectAll();
}

void FindBar::close() {
  // A second close sends no signals, so the focus is not pulled to the text again.
  if (isHidden()) return;
  hide();
  recount_->stop();
  emit heightChanged();
  emit closed();
}

// Esc pressed in one of the fields arrives here, because a line edit passes on a key it does not
// use.
void FindBar::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void FindBar::textChanged() {
  stale_ = true;
  pending_ = -1;
  // Each further edit restarts the wait, so a run of typing is counted once, after its last
  // change. A hidden bar leaves the search until matches() is next called.
  if (isVisible()) recount_->start();
}

// Refreshes three caches in order: the text, its folded copy and the match list. The reference
// shows the list as of this call; a later call after a change refills the same vector.
const std::vector<int>& FindBar::matches() {
  const SearchOptions options{.matchCase = matchCase_->isChecked(), .wholeWord = wholeWord_->isChecked()};
  if (stale_) {
    text_ = searchableText(*editor_.document());
    foldedStale_ = true;
  }
  // Folding waits for a search that ignores case, hence its own flag: after an edit, a search with
  // case clears stale_ but leaves foldedStale_ set, and unticking the option then folds the
  // current text here.
  if (!options.matchCase && foldedStale_) {
    folded_ = foldedForSearch(text_);
    foldedStale_ = false;
  }
  if (stale_ || needle_->text() != searched_ || options != searchedWith_) {
    searched_ = needle_->text();
    searchedWith_ = options;
    matches_ = findMatchesInFolded(folded_, text_, searched_, options);
  }
  stale_ = false;
  return matches_;
}

std::pair<int, int> FindBar::selection() const {
  // A waiting match counts as the selection, so pressing F3 again moves on from it instead of
  // finding it anew.
  if (pending_ >= 0) return {pending_, pending_ + static_cast<int>(searched_.size())};
  return editor_.selectedRange();
}

int FindBar::selectedMatch() {
  // Called before selection() and the length test, since it brings searched_ up to date with the
  // needle field.
  const std::vector<int>& found = matches();
  const auto [start, end] = selection();
  if (end - start != searched_.size()) return -1;
  // The binary search relies on the matches being in ascending order.
  const auto at = std::lower_bound(found.begin(), found.end(), start);
  return at != found.end() && *at == start ? static_cast<int>(at - found.begin()) : -1;
}

// Selecting a match the layout has not reached yet would lay the text out down to it at once:
// far down a novel, a pause the user would feel. The layout heads there between events instead,
// and the match is selected when it arrives.
void FindBar::selectMatch(int index) {
  // The index must be within matches(); callers check first that the list is not empty.
  const int start = matches()[static_cast<std::size_t>(index)];
  const int end = start + static_cast<int>(searched_.size());
  if (editor_.isVisible() && !SlicedLayout::laidOut(editor_.document()->findBlock(end))) {
    pending_ = start;
    editor_.layOutTowards(end);
  } else {
    pending_ = -1;
    editor_.selectRange(start, end);
  }
  showCount();
}

void FindBar::matchLaidOut() {
  if (pending_ < 0) return;
  const int end = pending_ + static_cast<int>(searched_.size());
  // The layout may have been sent elsewhere meanwhile.
  if (!SlicedLayout::laidOut(editor_.document()->findBlock(end))) {
    // Asks again for the same place and keeps pending_, so a later signal finishes the selection.
    editor_.layOutTowards(end);
    return;
  }
  // Cleared before the selection changes, so from here on selection() reports the editor's real
  // range.
  const int start = std::exchange(pending_, -1);
  editor_.selectRange(start, start + static_cast<int>(searched_.size()));
  showCount();
}

// "3 из 17" with a match selected, "0 из 17" without, "Не найдено", or nothing without a needle.
void FindBar::showCount() {
  if (needle_->text().isEmpty()) {
    count_->clear();
    return;
  }
  const std::size_t total = matches().size();
  if (total == 0) {
    count_->setText(QStringLiteral("Не найдено"));
    return;
  }
  count_->setText(QStringLiteral("%1 из %2").arg(selectedMatch() + 1).arg(total));
}

// Typing the needle finds as it goes: from where the selection starts, so that each letter
// typed keeps to the same place while it still matches there.
void FindBar::needleEdited() {
  const std::vector<int>& found = matches();
  if (!found.empty()) {
    const int from = selection().first;
    const auto at = std::lower_bound(found.begin(), found.end(), from);
    // Past the last match it wraps to the first: with matches at 10, 40 and 90, a selection
    // starting at 40 gives index 1 and one starting at 95 gives index 0.
    selectMatch(at == found.end() ? 0 : static_cast<int>(at - found.begin()));
    return;
  }
  showCount();
}

void FindBar::optionsChanged() {
  // A selection that is still a match under the new options stays; otherwise the search goes on
  // from its start, as after typing.
  if (selectedMatch() < 0 && !matches().empty()) {
    needleEdited();
    return;
  }
  showCount();
}

void FindBar::findNext(bool back) {
  if (needle_->text().isEmpty()) {
    open(replacing());
    return;
  }
  const std::vector<int>& found = matches();
  if (found.empty()) {
    showCount();
    return;
  }
  // Forward looks from the selection's end and back from its start, so the selected match is not
  // found again. With matches at 10, 40 and 90 and 40 to 43 selected, forward gives index 2 and
  // back gives 1 - 1 = 0; back from 10 gives -1, which wraps to 2.
  const auto [start, end] = selection();
  const int count = static_cast<int>(found.size());
  int index = 0;
  if (back) {
    index = static_cast<int>(std::lower_bound(found.begin(), found.end(), start) - found.begin()) - 1;
    if (index < 0) index = count - 1;
  } else {
    index = static_cast<int>(std::lower_bound(found.begin(), found.end(), end) - found.begin());
    if (index >= count) index = 0;
  }
  selectMatch(index);
}

void FindBar::replaceOne() {
  const int index = selectedMatch();
  if (index >= 0) {
    // Reads matches_ directly, as selectedMatch() has just refreshed it. The start is copied out
    // because the edit below makes the list stale.
    const int start = matches_[static_cast<std::size_t>(index)];
    const QString with = replacement_->text();
    replaceMatches(editor_, {start}, static_cast<int>(searched_.size()), with);
    // The caret goes behind the inserted text, so findNext() does not match inside it: a
    // five-character replacement at 10 puts the caret at 15.
    const int after = start + static_cast<int>(with.size());
    editor_.selectRange(after, after);
  }
  findNext(false);
}

void FindBar::replaceAll() {
  // A copy, not a reference, so the positions stay fixed while the text changes under them.
  const std::vector<int> found = matches();
  if (found.empty()) {
    showCount();
    return;
  }
  {
    // The block ends this object's life right after the edit, and its destructor scrolls the first
    // visible line back to its place.
    const KeptView view(&editor_);
    replaceMatches(editor_, found, static_cast<int>(searched_.size()), replacement_->text());
  }
  // Counted again at the next turn: searching the whole text anew is a pause of its own.
  recount_->stop();
  // Blank until the new count is ready, so the old total is not shown for the changed text.
  count_->clear();
  QTimer::singleShot(0, this, &FindBar::showCount);
}

}  // namespace app
