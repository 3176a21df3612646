#pragma once

#include "textsearch.h"

#include <QString>
#include <QWidget>

#include <utility>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class RichEdit;

namespace app {

/// The find bar under the toolbar: the needle, its two options and the count of matches, and on
/// request the replacement with its two buttons. It searches the editor's text as a whole.
class FindBar : public QWidget {
  Q_OBJECT
public:
  FindBar(RichEdit& editor, QWidget* parent);

  /// Shows the bar (with the replace line when `replacing`) and puts the focus in the needle,
  /// taking a short one-line selection of the text as the needle.
  void open(bool replacing);
  /// Hides the bar; closed() follows.
  void close();
  bool replacing() const;
  /// The height of the bar as shown: one line, or two with the replacement.
  int shownHeight() const;

  /// Selects the next match after the selection (the previous one before it, `back`), round the
  /// end of the text; with no needle yet it opens the bar instead.
  void findNext(bool back = false);
  /// Replaces the selection when it is a match, then selects the next match.
  void replaceOne();
  /// Replaces every match as one step of the undo history, each in its first character's format.
  void replaceAll();

signals:
  /// The bar was shown, hidden, or got or lost its replace line: the window lays itself out anew.
  void heightChanged();
  /// Esc or the close button: the text gets the focus back.
  void closed();

protected:
  void keyPressEvent(QKeyEvent* event) override;

private:
  void needleEdited();
  void optionsChanged();
  void textChanged();
  /// The matches of the needle as the text stands now; searched again only after a change.
  const std::vector<int>& matches();
  /// The match the selection covers, as an index into matches().
  int selectedMatch();
  void selectMatch(int index);
  void matchLaidOut();
  /// The editor's selection, or the match waiting for the layout to reach it.
  std::pair<int, int> selection() const;
  void showCount();

  RichEdit& editor_;
  QLineEdit* needle_;
  QCheckBox* matchCase_;
  QCheckBox* wholeWord_;
  QLabel* count_;
  QWidget* replaceLine_;
  QLineEdit* replacement_;
  QPushButton* replace_;
  QPushButton* replaceAll_;
  QTimer* recount_;  // a pause after typing in the text before the count follows

  // The text as last searched, folded once for searches that ignore case.
  bool stale_ = true;
  QString text_;
  QString folded_;
  bool foldedStale_ = true;
  QString searched_;
  SearchOptions searchedWith_;
  std::vector<int> matches_;
  int pending_ = -1;  // the start of the match to select once the layout is there
};

}  // namespace app
