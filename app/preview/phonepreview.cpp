#include "phonepreview.h"

#include "controlnames.h"
#include "pagedocument.h"
#include "pagedocumentbuilder.h"
#include "slicedlayout.h"

#include <QFontMetrics>
#include <QKeySequence>
#include <QScrollBar>
#include <QShortcut>
#include <QTextDocument>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace app {

namespace {

// What a title bar takes besides the title: the window's icon, three buttons and the margins.
constexpr int kTitleBarRoom = 120;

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

PhonePreview::~PhonePreview() = default;

void PhonePreview::fitTo(phonepage::PageKind kind) {
  // The user's own size stays until the page changes kind.
  if (!shownOnce_ || kind != kind_) resize(screenSize(kind));
  shownOnce_ = true;
  kind_ = kind;
}

void PhonePreview::showPage(const std::string& page, phonepage::PageKind kind) {
  fitTo(kind);
  // A page still being read is older than this one.
  ++newest_;
  wanted_ = page;
  if (page == page_) return;
  present(makePageDocument(page, browser_->font()));
}

void PhonePreview::followPage(std::string page, phonepage::PageKind kind) {
  if (page == wanted_) {
    fitTo(kind);
    return;
  }
  wanted_ = page;
  follow([page = std::move(page)] { return page; }, kind);
}

void PhonePreview::followPage(std::function<std::string()> makePage, phonepage::PageKind kind) {
  // Which page comes is known only once it is made.
  wanted_.clear();
  follow(std::move(makePage), kind);
}

void PhonePreview::follow(std::function<std::string()> makePage, phonepage::PageKind kind) {
  fitTo(kind);
  if (!builder_) {
    builder_ = std::make_unique<PageDocumentBuilder>(thread());
    connect(builder_.get(), &PageDocumentBuilder::built, this, &PhonePreview::takeBuilt);
  }
  builder_->build(++newest_, std::move(makePage), browser_->font());
}

void PhonePreview::takeBuilt(const std::shared_ptr<PageDocument>& made) {
  if (made->serial != newest_) return;
  // The page shown already stays, laid out and scrolled as it is.
  if (made->page != page_) present(std::move(*made));
}

void PhonePreview::present(PageDocument&& made) {
  const int across = browser_->horizontalScrollBar()->value();
  const int down = browser_->verticalScrollBar()->value();
  QPalette palette = browser_->palette();
  palette.setColor(QPalette::Text, made.textColour);
  browser_->setPalette(palette);
  QTextDocument* shown = made.document.release();
  shown->setParent(this);
  // The browser deletes only the document it made itself.
  QTextDocument* before = browser_->document();
  const bool ours = before->parent() == this;
  browser_->setDocument(shown);
  if (ours) delete before;
  // The slices take over from the layout's first step on. The first step, the one the window
  // waits for, is taken at the width the page is shown at: with the scroll bar in place, which a
  // page overflowing the screen keeps, as the step lays out more than a screen.
  new SlicedLayout(shown);
  const Qt::ScrollBarPolicy scrollBar = browser_->verticalScrollBarPolicy();
  browser_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  shown->setLayoutEnabled(true);
  browser_->setVerticalScrollBarPolicy(scrollBar);
  page_ = std::move(made.page);
  browser_->horizontalScrollBar()->setValue(across);
  browser_->verticalScrollBar()->setValue(down);
}

}  // namespace app
