#pragma once

#include <QFrame>

class QAction;
class QLabel;
class QTextDocument;
class RichEdit;

namespace app {

/// The bar under the toolbar that offers a command for the text just opened, with a button
/// that runs it and one that closes the bar; the text moves down while it shows.
class ReadingOfferBar : public QFrame {
  Q_OBJECT
public:
  /// A hidden bar over the top of `editor` in `window`, whose button triggers `command`.
  ReadingOfferBar(QWidget* window, RichEdit* editor, QAction* command);

  /// Shows the bar saying `text` until the user answers it or changes the text.
  void offer(const QString& text);
  /// Hides the bar and gives the text its room back.
  void withdraw();
  /// Puts the bar and the text where the window's present size has them.
  void place();

  QString text() const;

private:
  QRect editorRect() const;

  RichEdit* editor_;
  QLabel* text_;
  QMetaObject::Connection watch_;
};

}  // namespace app
