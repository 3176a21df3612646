#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class QTextDocument;

namespace tk {
class StatusBar;
}

namespace app {

/// A short note in the first item of the status bar, which gives the item back to what it
/// showed (the document's path) once the text changes or the note has been read.
class StatusNote : public QObject {
  Q_OBJECT
public:
  /// How long a note stays when the text does not change meanwhile.
  static constexpr int kShownMs = 20000;

  /// The note of `bar`, made on first use; `restored` gives what the item shows after a note.
  static StatusNote& of(tk::StatusBar& bar, std::function<QString()> restored);

  /// Shows `text` until `document` next changes or the time is up.
  void show(const QString& text, QTextDocument* document);
  /// Whether a note is shown now.
  bool shown() const { return shown_; }

private:
  StatusNote(tk::StatusBar& bar, std::function<QString()> restored);
  void restore();

  tk::StatusBar& bar_;
  std::function<QString()> restored_;
  QTimer timer_;
  bool shown_ = false;
  QMetaObject::Connection watch_;
  QMetaObject::Connection lengthWatch_;
};

}  // namespace app
