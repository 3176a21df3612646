#include "phonepreview.h"

#include "controlnames.h"

#include <QFontMetrics>
#include <QKeySequence>
#include <QRegularExpression>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace app {

namespace {

// What a title bar takes besides the title: the window's icon, three buttons and the margins.
constexpr int kTitleBarRoom = 120;

// Qt's rich text knows the body's background attribute but not its text colour; the
// browser's own text colour stands in for it. Black, as in a telephone's browser, when
// the page names none.
QColor bodyTextColour(const QString& page) {
  static const QRegularExpression kText(QStringLiteral("<body\\b[^>]*\\btext=\"?(#[0-9A-Fa-f]{6})"));
  const QRegularExpressionMatch match = kText.match(page);
  return match.hasMatch() ? QColor(match.captured(1)) : QColor(Qt::black);
}

}  // namespace

PhonePreview::PhonePreview(QWidget* owner) : QWidget(owner, Qt::Window), browser_(new QTextBrowser(this)) {
  setObjectName(kPhonePreview.toString());
  setWindowTitle(QStringLiteral("Просмотр на телефоне"));
  // A telephone's screen is narrower than the title bar needs for the whole title beside the
  // window's icon and buttons; the window is never narrower than that.
  QFont titleFont = font();
  titleFont.setBold(true);
  setMinimumWidth(QFontMetrics(titleFont).horizontalAdvance(windowTitle()) + kTitleBarRoom);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser_);
  browser_->setObjectName(kPhoneScreen.toString());
  browser_->setFrameShape(QFrame::NoFrame);
  // A page's links lead nowhere the preview can go.
  browser_->setOpenLinks(false);
  // The page's own style decides whether its block wraps: the classic block keeps its
  // lines, as a browser of today does with it; the smartphone page asks for wrapping.
  browser_->setLineWrapMode(QTextEdit::WidgetWidth);
  auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  close->setContext(Qt::WindowShortcut);
  connect(close, &QShortcut::activated, this, &QWidget::close);
}

QSize PhonePreview::screenSize(phonepage::PageKind kind) {
  return kind == phonepage::PageKind::Smartphone ? QSize(360, 640) : QSize(240, 320);
}

void PhonePreview::showPage(const std::string& page, phonepage::PageKind kind) {
  // The user's own size stays until the page changes kind.
  if (!shownOnce_ || kind != kind_) resize(screenSize(kind));
  shownOnce_ = true;
  kind_ = kind;
  if (page == page_) return;
  page_ = page;
  const int across = browser_->horizontalScrollBar()->value();
  const int down = browser_->verticalScrollBar()->value();
  QString html = QString::fromUtf8(page.data(), static_cast<qsizetype>(page.size()));
  // A browser reads CR LF as one line end; Qt's wrapping block would show two.
  html.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  QPalette palette = browser_->palette();
  palette.setColor(QPalette::Text, bodyTextColour(html));
  browser_->setPalette(palette);
  browser_->setHtml(html);
  browser_->horizontalScrollBar()->setValue(across);
  browser_->verticalScrollBar()->setValue(down);
}

}  // namespace app
