#pragma once

#include <QObject>
#include <QTextCharFormat>

#include <memory>
#include <optional>
#include <utility>

class QTextBlock;
class QTextEdit;
class QTimer;

namespace spelling {
class SpellChecker;
}

/// Underlines the misspelt words on screen with a red wave, as the edit's extra selections: the
/// document and its formats never change. The screen is checked first, the rest of the text in
/// slices between events, so that scrolling finds it checked.
class SpellHighlighter : public QObject {
  Q_OBJECT

public:
  /// Watches `edit`; checks nothing until it has a checker.
  explicit SpellHighlighter(QTextEdit* edit);
  ~SpellHighlighter() override;

  /// Checks with `checker` from now on; none checks nothing.
  void setChecker(std::shared_ptr<spelling::SpellChecker> checker);
  spelling::SpellChecker* checker() const { return checker_.get(); }

  /// Turns checking on or off; off, no word is underlined.
  void setEnabled(bool on);
  bool isEnabled() const { return enabled_; }

  /// The misspelt word that holds `position` or ends there, as [start, end) in the text.
  std::optional<std::pair<int, int>> misspeltWordAt(int position);
  /// Checks every word again, after the checker came to know more of them.
  void recheck();
  /// Whether the whole text has been checked since its last change.
  bool checkedToEnd() const;

  /// Time of one slice of the background check.
  static constexpr int kSliceMilliseconds = 2;

signals:
  /// The background check has been through the whole text.
  void checkedThrough();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  struct BlockWords;
  /// The misspelt words of the block, checked now unless known since its last change.
  const BlockWords& wordsOf(const QTextBlock& block);
  void contentsChanged(int position, int removed, int added);
  void scheduleScreen();
  void underlineScreen();
  void checkSlice();
  void restartFrom(int position);
  bool active() const { return enabled_ && checker_; }

  QTextEdit* edit_;
  QObject* viewport_;
  std::shared_ptr<spelling::SpellChecker> checker_;
  bool enabled_ = true;
  int generation_ = 1;
  int next_ = 0;            // the background check has been through the text up to here
  bool screenCut_ = false;  // the screen held text not laid out yet when it was underlined
  QTimer* screen_;
  QTimer* slices_;
  QTextCharFormat wave_;
};
