#pragma once

#include <QObject>
#include <QList>
#include <QString>

class QAction;
class QMenu;
class QWidget;
class RichEdit;
class SpellHighlighter;

namespace tk {
class Form;
}

namespace app {

struct AppState;

/// The spelling entries of the context menu, and the check of the editor's text behind them:
/// over a misspelt word its suggestions, «Добавить в словарь» and «Пропустить»; always the
/// switch «Проверять орфографию», remembered between runs.
class SpellingMenu : public QObject {
public:
  /// Adds the switch to `menu` after the entry `after`, behind a separator; `window` opens the
  /// menu over `editor`.
  SpellingMenu(AppState& state, tk::Form& window, RichEdit& editor, QMenu& menu, QAction* after);

  /// Loads the dictionaries in the background: after the window's first frame, never before.
  void start();

  QAction* checkingSwitch() const { return switch_; }
  SpellHighlighter* highlighter() const { return highlighter_; }
  /// Where the user's own words are kept.
  static QString personalListPath();

private:
  void menuOpening(QWidget* control);
  void removeWordEntries();
  QAction* wordEntry(const QString& text, QAction* before);
  void replaceWord(int start, int end, const QString& with);
  void addToDictionary(const QString& word);
  void skipWord(const QString& word);
  void switchChecking(bool on);

  AppState& state_;
  tk::Form& window_;
  RichEdit& editor_;
  QMenu& menu_;
  SpellHighlighter* highlighter_;
  QAction* switch_;
  QList<QAction*> wordEntries_;  // the entries for the word under the menu, until it closes
};

}  // namespace app
