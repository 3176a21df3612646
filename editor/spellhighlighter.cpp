/*
 * Checks the words of a QTextEdit in short timer slices and underlines the misspelt ones on screen
 * with extra selections, leaving the document's own formats alone. Results are cached on the text
 * blocks with the generation they were made in, and wordsOf checks a block again when that differs
 * from the current one. An edit zeroes the touched blocks, while recheck raises the generation;
 * both then go through restartFrom, which resumes the slices and schedules the screen. Slices and
 * screen share the cache, so whichever reaches a block first does the checking.
 */
#include "spellhighlighter.h"

#include "slicedlayout.h"
#include "spellchecker.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>

namespace {

// Marks the extra selections of this class, so that others' stay as they are.
constexpr int kSpellingMark = QTextFormat::UserProperty + 0x5e1;

bool joinsWord(QChar c) { return c == u'-' || c == u'\'' || c == u'\u2019' || c == u'\u2010'; }

// Calls `found(start, length)` for each word of a paragraph: letters and digits, with a hyphen or
// an apostrophe between two of them ("что-нибудь", "don't") inside the word.
template <class Found>
void forEachWord(const QString& text, Found&& found) {
  const qsizetype n = text.size();
  qsizetype i = 0;
  while (i < n) {
    while (i < n && !text[i].isLetterOrNumber()) ++i;
    const qsizetype start = i;
    // A joiner counts only inside a word begun and before a letter or digit: "don't" is one word
    // of length 5, "a--b" gives two words, and quotes around a word stay outside.
    while (i < n && (text[i].isLetterOrNumber() ||
                     (joinsWord(text[i]) && i + 1 < n && text[i + 1].isLetterOrNumber() && i > start)))
      ++i;
    if (i > start) found(static_cast<int>(start), static_cast<int>(i - start));
  }
}

// The first paragraph whose foot lies below `top`, or the first the layout has not reached. Only
// paragraphs laid out are asked where they stand: asking of any other would lay the text out down
// to it at once, as the edit's own hit test does.
QTextBlock firstBlockBelow(const QTextDocument& document, int top) {
  const QAbstractTextDocumentLayout* layout = document.documentLayout();
  int low = 0;
  int high = document.blockCount() - 1;
  // Halving works because the paragraphs laid out come before those that are not, and their feet
  // only go downwards. The search ends at the last block even if that too lies above `top`.
  while (low < high) {
    const int middle = low + (high - low) / 2;
    const QTextBlock block = document.findBlockByNumber(middle);
    if (!SlicedLayout::laidOut(block) || layout->blockBoundingRect(block).bottom() > top)
      high = middle;
    else
      low = middle + 1;
  }
  return document.findBlockByNumber(low);
}

}  // namespace

/// What a paragraph was found to hold when it was last checked.
struct SpellHighlighter::BlockWords : QTextBlockUserData {
  QList<std::pair<int, int>> misspelt;  // start and length in the paragraph
  int generation = 0;                   // 0: the paragraph changed since
};

SpellHighlighter::SpellHighlighter(QTextEdit* edit)
    : QObject(edit),
      edit_(edit),
      viewport_(edit->viewport()),
      screen_(new QTimer(this)),
      slices_(new QTimer(this)) {
  wave_.setUnderlineStyle(QTextCharFormat::WaveUnderline);
  wave_.setUnderlineColor(Qt::red);
  wave_.setProperty(kSpellingMark, true);
  // Scrolling, resizing and editing all restart this one timer, so several requests in a turn of
  // the event loop end in a single pass.
  screen_->setSingleShot(true);
  screen_->setInterval(0);
  connect(screen_, &QTimer::timeout, this, &SpellHighlighter::underlineScreen);
  slices_->setInterval(0);
  connect(slices_, &QTimer::timeout, this, &SpellHighlighter::checkSlice);
  QTextDocument* document = edit_->document();
  connect(document, &QTextDocument::contentsChange, this, &SpellHighlighter::contentsChanged);
  connect(edit_->verticalScrollBar(), &QScrollBar::valueChanged, this, &SpellHighlighter::scheduleScreen);
  // A pass that stopped at text without layout is repeated when the layout grows; other size
  // changes are ignored here.
  connect(document->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this, [this] {
    if (screenCut_) scheduleScreen();
  });
  viewport_->installEventFilter(this);
}

SpellHighlighter::~SpellHighlighter() = default;

void SpellHighlighter::setChecker(std::shared_ptr<spelling::SpellChecker> checker) {
  checker_ = std::move(checker);
  recheck();
}

void SpellHighlighter::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  recheck();
  // The switch shows at once, not a turn later.
  underlineScreen();
}

void SpellHighlighter::recheck() {
  // This outdates all cached results at once, without visiting the blocks.
  ++generation_;
  restartFrom(0);
}

bool SpellHighlighter::checkedToEnd() const { return active() && !slices_->isActive(); }

bool SpellHighlighter::eventFilter(QObject* watched, QEvent* event) {
  // Compared with the viewport as it was made: the edit may be going already.
  if (watched == viewport_ && event->type() == QEvent::Resize) scheduleScreen();
  return QObject::eventFilter(watched, event);
}

void SpellHighlighter::contentsChanged(int position, int, int added) {
  QTextDocument* document = edit_->document();
  // The end of the inserted text, so a paste over several paragraphs resets each of them. If it
  // lies past the last block, `last` is invalid and the loop runs to the end of the document.
  const QTextBlock last = document->findBlock(position + added);
  for (QTextBlock block = document->findBlock(position); block.isValid(); block = block.next()) {
    if (auto* words = static_cast<BlockWords*>(block.userData())) words->generation = 0;
    if (block == last) break;
  }
  restartFrom(document->findBlock(position).position());
}

void SpellHighlighter::restartFrom(int position) {
  // While slices run, the earlier position wins, so that no unchecked text is skipped: with next_
  // at 500, an edit at 200 goes back to 200 and one at 800 leaves 500. With none running, next_ is
  // stale and `position` replaces it.
  next_ = std::min(next_, position);
  if (!slices_->isActive()) next_ = position;
  if (active())
    slices_->start();
  else
    slices_->stop();
  scheduleScreen();
}

void SpellHighlighter::scheduleScreen() { screen_->start(); }

const SpellHighlighter::BlockWords& SpellHighlighter::wordsOf(const QTextBlock& block) {
  auto* words = static_cast<BlockWords*>(block.userData());
  if (!words) {
    words = new BlockWords;
    // The document takes ownership and deletes the data with the block. The cast is needed because
    // setUserData is not const; the handle itself stays the same.
    const_cast<QTextBlock&>(block).setUserData(words);
  }
  if (words->generation == generation_) return *words;
  words->misspelt.clear();
  const QString text = block.text();
  forEachWord(text, [&](int start, int length) {
    // The checker gets UTF-8, but the offsets kept are UTF-16 units of the paragraph, as
    // QTextCursor counts them.
    const QByteArray word = QStringView(text).mid(start, length).toUtf8();
    if (checker_->check({word.constData(), static_cast<std::size_t>(word.size())}) ==
        spelling::Verdict::Unknown)
      words->misspelt.append({start, length});
  });
  words->generation = generation_;
  return *words;
}

void SpellHighlighter::underlineScreen() {
  QList<QTextEdit::ExtraSelection> selections;
  // setExtraSelections replaces the whole list, so the selections without the mark are carried
  // over first. When the check is off, this alone removes the underlines.
  for (const QTextEdit::ExtraSelection& other : edit_->extraSelections())
    if (!other.format.hasProperty(kSpellingMark)) selections.append(other);
  screenCut_ = false;
  if (active()) {
    QTextDocument* document = edit_->document();
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    const int top = edit_->verticalScrollBar()->value();
    const int bottom = top + edit_->viewport()->height();
    QTextBlock block = firstBlockBelow(*document, top);
    for (; block.isValid(); block = block.next()) {
      // Asking for this block's place would force its layout, so the test has to come before
      // blockBoundingRect.
      if (!SlicedLayout::laidOut(block)) {
        screenCut_ = true;
        break;
      }
      if (layout->blockBoundingRect(block).top() > bottom) break;
      for (const auto& [start, length] : wordsOf(block).misspelt) {
        QTextCursor word(document);
        word.setPosition(block.position() + start);
        word.setPosition(block.position() + start + length, QTextCursor::KeepAnchor);
        selections.append({word, wave_});
      }
    }
  }
  edit_->setExtraSelections(selections);
}

void SpellHighlighter::checkSlice() {
  if (!active()) {
    slices_->stop();
    return;
  }
  QElapsedTimer clock;
  clock.start();
  QTextBlock block = edit_->document()->findBlock(next_);
  // The time is tested between paragraphs, so a long one is finished whole. Blocks already checked
  // in this generation cost little more than a comparison.
  for (; block.isValid() && !clock.hasExpired(kSliceMilliseconds); block = block.next()) wordsOf(block);
  if (block.isValid()) {
    next_ = block.position();
    return;
  }
  next_ = edit_->document()->characterCount();
  slices_->stop();
  emit checkedThrough();
}

std::optional<std::pair<int, int>> SpellHighlighter::misspeltWordAt(int position) {
  if (!active()) return std::nullopt;
  const QTextBlock block = edit_->document()->findBlock(position);
  if (!block.isValid()) return std::nullopt;
  const int inBlock = position - block.position();
  // Both ends count, so a caret just behind a word still finds it: a word at 3 of length 5 answers
  // to 3 through 8. A block the slices have not reached is checked on the spot.
  for (const auto& [start, length] : wordsOf(block).misspelt)
    if (start <= inBlock && inBlock <= start + length)
      return std::pair{block.position() + start, block.position() + start + length};
  return std::nullopt;
}
