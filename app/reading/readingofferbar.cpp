/*
 * Shows an offer bar over the top of the editor's area and moves the editor down by the bar's
 * height. Whether the bar is hidden is the only layout state: offering and withdrawing flip it and
 * then call place(), which gives both widgets their geometry. One stored connection to the
 * editor's document takes the bar away at the next undoable edit.
 */
#include "readingofferbar.h"

#include "controlnames.h"
#include "richedit.h"
#include "windowlayout.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextDocument>
#include <QToolButton>

#include <algorithm>

namespace app {

namespace {

// A pale yellow that reads as a note, not as part of the page.
const QColor kNoteColour(255, 248, 200);

}  // namespace

ReadingOfferBar::ReadingOfferBar(QWidget* window, RichEdit* editor, QAction* command)
    : QFrame(window), editor_(editor), text_(new QLabel(this)) {
  setObjectName(kReadingOfferBar.toString());
  setFrameShape(QFrame::StyledPanel);
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, kNoteColour);
  palette.setColor(QPalette::WindowText, Qt::black);
  setPalette(palette);
  QFont small = font();
  small.setPointSize(8);
  setFont(small);

  text_->setWordWrap(true);
  auto* run = new QPushButton(QStringLiteral("Подготовить"), this);
  run->setObjectName(kReadingOfferButton.toString());
  auto* close = new QToolButton(this);
  close->setObjectName(kReadingOfferClose.toString());
  close->setText(QStringLiteral("×"));
  close->setToolTip(QStringLiteral("Закрыть"));
  close->setAutoRaise(true);
  // The keyboard stays with the text: the command has its own key.
  for (QWidget* button : {static_cast<QWidget*>(run), static_cast<QWidget*>(close)})
    button->setFocusPolicy(Qt::NoFocus);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(6, 2, 2, 2);
  layout->addWidget(text_, 1);
  layout->addWidget(run);
  layout->addWidget(close);

  // The bar goes first, so the editor has its full area back before the command runs.
  connect(run, &QPushButton::clicked, this, [this, command] {
    withdraw();
    command->trigger();
  });
  connect(close, &QToolButton::clicked, this, [this] {
    withdraw();
    editor_->setFocus();
  });
  hide();
}

QString ReadingOfferBar::text() const { return text_->text(); }

// show() has to come before place(), which reads isHidden() to decide whether the bar gets room.
// Dropping the old connection keeps a repeated offer from leaving a second one, perhaps to an
// earlier document.
void ReadingOfferBar::offer(const QString& text) {
  text_->setText(text);
  show();
  raise();
  place();
  // Once the user edits the text the offer is answered: what was wrapped may be no longer.
  disconnect(watch_);
  watch_ = connect(editor_->document(), &QTextDocument::undoCommandAdded, this, &ReadingOfferBar::withdraw);
}

void ReadingOfferBar::withdraw() {
  disconnect(watch_);
  if (isHidden()) return;
  hide();
  place();
}

// Worked out from the window's size, not from the editor's present geometry: place() has already
// lowered the editor's top, so starting from that would shrink it again at each call.
QRect ReadingOfferBar::editorRect() const {
  return layoutFor(parentWidget()->width(), parentWidget()->height()).editor;
}

void ReadingOfferBar::place() {
  const QRect whole = editorRect();
  if (isHidden()) {
    editor_->setGeometry(whole);
    return;
  }
  // The wrapped label makes the height depend on the width; the size hint is the lower bound. With
  // an area 600 by 300 at y 40 and a height of 30, the bar takes y 40 to 70 and the editor the 270
  // below.
  const int height =
      std::max(layout()->totalHeightForWidth(whole.width()), layout()->totalSizeHint().height());
  setGeometry(whole.x(), whole.y(), whole.width(), height);
  editor_->setGeometry(whole.adjusted(0, height, 0, 0));
}

}  // namespace app
