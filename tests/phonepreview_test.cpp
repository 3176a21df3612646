#include "phonepreview.h"

#include "cp1251.h"
#include "layoutprogress.h"
#include "pagekindsetting.h"
#include "phonepageactions.h"
#include "richeditops.h"
#include "slicedlayout.h"
#include "userwindow.h"

#include <QFontMetrics>
#include "testdata.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QMenu>
#include <QScrollBar>
#include <QTextBrowser>
#include <QTextFragment>

#include <fstream>
#include <iterator>
#include <vector>

namespace {

using lectorel::testing::laidOutCharacters;
using lectorel::testing::largestLayoutTurn;
using phonepage::PageKind;
using testwin::UserWindow;

using testwin::readBytes;
using testwin::writeBytes;

const std::string kClassicEnd(phonepage::headerEndLine(phonepage::PageKind::Classic));

// The classic page with the header line that makes it a smartphone page.
std::string asSmartphonePage(std::string page) {
  const std::size_t at = page.find(kClassicEnd);
  if (at != std::string::npos)
    page.replace(at, kClassicEnd.size(), phonepage::headerEndLine(phonepage::PageKind::Smartphone));
  return page;
}

// A paragraph far wider than any telephone's screen.
const QString kLongParagraph = QStringLiteral(
    "Лекторел готовит тексты для чтения на телефоне, и этот абзац нарочно длинный: "
    "он не помещается в одну строку экрана ни на каком телефоне, так что браузер должен его переносить.");

class PhonePreviewTest : public testwin::InFreshFolder {
protected:
  void SetUp() override {
    InFreshFolder::SetUp();
    app::storePageKind(PageKind::Classic);  // as on a first run
    w = std::make_unique<UserWindow>(root.path());
  }
  void TearDown() override {
    w.reset();
    app::storePageKind(PageKind::Classic);  // the suites after this one start from a first run
    InFreshFolder::TearDown();
  }
  QAction* entry(QStringView name) { return w->get<QAction>(name); }
  app::PhonePreview* preview() { return w->form->findChild<app::PhonePreview*>(); }
  void pressF5() { QTest::keyClick(&w->editor(), Qt::Key_F5); }
  // Opens a text file of the lines, as a user starting from a text would.
  void openText(const QStringList& lines) {
    const QString file = path(QStringLiteral("text.txt"));
    writeBytes(file, codec::cp1251::fromUtf8(lines.join(QStringLiteral("\r\n")).toStdString()));
    w->dialogs->openAnswers = {file};
    w->click(app::kOpenButton);
  }
  void typeLongParagraph() { openText({kLongParagraph}); }
  std::string saveAs(const QString& name) {
    w->dialogs->saveAnswers = {path(name)};
    w->click(app::kSaveButton);
    return readBytes(path(name));
  }
  std::unique_ptr<UserWindow> w;
};

TEST_F(PhonePreviewTest, MenuEndsWithThePreviewAndTheKindBehindSeparators) {
  const QList<QAction*> actions = w->form->contextMenu()->actions();
  ASSERT_GE(actions.size(), 4);
  EXPECT_TRUE(actions[actions.size() - 4]->isSeparator());
  EXPECT_EQ(actions[actions.size() - 3]->text(), QStringLiteral("Просмотр на телефоне"));
  EXPECT_TRUE(actions[actions.size() - 2]->isSeparator());
  QAction* kind = actions.last();
  EXPECT_EQ(kind->text(), QStringLiteral("Страница для смартфона"));
  EXPECT_TRUE(kind->isCheckable());
  EXPECT_FALSE(kind->isChecked());
  EXPECT_EQ(w->state.pageKind, PageKind::Classic);
}

TEST_F(PhonePreviewTest, F5ShowsWhatSaveWritesFollowsTheEditorAndEscCloses) {
  typeLongParagraph();
  pressF5();
  app::PhonePreview* shown = preview();
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->isVisible());
  // The phone's height; its width, unless the title needs more to read in full.
  EXPECT_EQ(shown->size(), QSize(std::max(240, shown->minimumWidth()), 320));
  QFont title = shown->font();
  title.setBold(true);
  EXPECT_GT(shown->minimumWidth(), QFontMetrics(title).horizontalAdvance(shown->windowTitle()) + 100);
  EXPECT_EQ(shown->page(), saveAs(QStringLiteral("story.htm")));
  EXPECT_EQ(shown->windowTitle(), QStringLiteral("Просмотр на телефоне"));
  EXPECT_FALSE(QFile::exists(path(QStringLiteral("noname.htm")))) << "the preview writes no page";

  // A word made bold in the editor comes out bold in the preview.
  const int word = static_cast<int>(kLongParagraph.indexOf(QStringLiteral("телефоне")));
  w->dragSelect(word, word + 8);
  w->click(app::kBoldButton);
  QTRY_VERIFY(shown->page().find("<b>телефоне</b>") != std::string::npos ||
              shown->page().find("<b> телефоне</b>") != std::string::npos);
  const QTextDocument* screen = shown->browser()->document();
  const QTextCursor found = screen->find(QStringLiteral("телефоне"));
  ASSERT_FALSE(found.isNull());
  EXPECT_GT(found.charFormat().fontWeight(), QFont::Normal);
  EXPECT_EQ(shown->page(), saveAs(QStringLiteral("story.htm")));

  // The classic block keeps its lines: the paragraph runs past the screen's edge.
  EXPECT_GT(shown->browser()->horizontalScrollBar()->maximum(), 0);

  shown->browser()->setFocus();
  QTest::keyClick(shown->browser(), Qt::Key_Escape);
  EXPECT_FALSE(shown->isVisible());
}

// Lines enough that reading the page takes a while on the preview's own thread.
constexpr int kReadTimeoutMs = 30000;
QStringList manyLines() {
  QStringList lines;
  for (int i = 0; i < 1500; ++i) lines << QStringLiteral("Строка %1: ").arg(i) + kLongParagraph.left(60);
  return lines;
}

QString shownText(app::PhonePreview* shown) { return shown->browser()->document()->toPlainText(); }

TEST_F(PhonePreviewTest, TypingWhileThePreviewIsOpenShowsTheNewText) {
  openText(manyLines());
  pressF5();
  app::PhonePreview* shown = preview();
  ASSERT_NE(shown, nullptr);
  QTest::keyClick(&w->editor(), Qt::Key_End, Qt::ControlModifier);
  QTest::keyClicks(&w->editor(), QStringLiteral(" typed"));
  // The window answers at once; the preview catches up after the pause.
  EXPECT_EQ(w->editor().toPlainText().right(6), QStringLiteral(" typed"));
  QTRY_VERIFY_WITH_TIMEOUT(shownText(shown).endsWith(QStringLiteral(" typed")), kReadTimeoutMs);
  EXPECT_EQ(shown->page(), app::currentPage(w->state));
  EXPECT_EQ(shown->page(), saveAs(QStringLiteral("typed.htm")));
}

TEST_F(PhonePreviewTest, ABurstOfEditsEndsShowingTheLast) {
  openText(manyLines());
  pressF5();
  app::PhonePreview* shown = preview();
  ASSERT_NE(shown, nullptr);
  QTest::keyClick(&w->editor(), Qt::Key_End, Qt::ControlModifier);
  // Each edit asks for its page before the one before it is read.
  for (const QChar letter : QStringLiteral("abcdefgh")) {
    QTest::keyClick(&w->editor(), letter.toLatin1());
    shown->followPage(app::currentPage(w->state), w->state.pageKind);
  }
  QTRY_VERIFY_WITH_TIMEOUT(shownText(shown).endsWith(QStringLiteral("abcdefgh")), kReadTimeoutMs);
  EXPECT_EQ(shown->page(), app::currentPage(w->state));
  // Nothing older comes in after the last.
  QCoreApplication::processEvents();
  EXPECT_TRUE(shownText(shown).endsWith(QStringLiteral("abcdefgh")));
  EXPECT_EQ(shown->page(), app::currentPage(w->state));
}

TEST_F(PhonePreviewTest, ClosingWhileAPageIsReadEndsCleanly) {
  openText(manyLines());
  pressF5();
  app::PhonePreview* shown = preview();
  ASSERT_NE(shown, nullptr);
  QTest::keyClicks(&w->editor(), QStringLiteral("x"));
  shown->followPage(app::currentPage(w->state), w->state.pageKind);
  shown->close();
  w.reset();
  QCoreApplication::processEvents();
}

TEST_F(PhonePreviewTest, TheKindEntryDecidesThePageAndIsRememberedForTheNextRun) {
  typeLongParagraph();
  const std::string classic = saveAs(QStringLiteral("classic.htm"));
  pressF5();
  entry(app::kSmartphonePageEntry)->trigger();
  EXPECT_EQ(w->state.pageKind, PageKind::Smartphone);
  EXPECT_EQ(app::storedPageKind(), PageKind::Smartphone);
  app::PhonePreview* shown = preview();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->size(), QSize(360, 640));
  EXPECT_EQ(shown->kind(), PageKind::Smartphone);
  // The smartphone page wraps its paragraph at the screen's width.
  EXPECT_EQ(shown->browser()->horizontalScrollBar()->maximum(), 0);
  const std::string smartphone = saveAs(QStringLiteral("smartphone.htm"));
  EXPECT_EQ(smartphone, asSmartphonePage(classic));
  EXPECT_EQ(shown->page(), smartphone);

  w = std::make_unique<UserWindow>(root.path());
  EXPECT_TRUE(entry(app::kSmartphonePageEntry)->isChecked());
  EXPECT_EQ(w->state.pageKind, PageKind::Smartphone);
  entry(app::kSmartphonePageEntry)->trigger();
  EXPECT_EQ(app::storedPageKind(), PageKind::Classic);
}

TEST_F(PhonePreviewTest, OpeningAPageTakesItsKindAndSavingKeepsIt) {
  const std::string classicPage = lectorel::testing::testData("app/story.htm");
  writeBytes(path(QStringLiteral("classic.htm")), classicPage);
  writeBytes(path(QStringLiteral("smart.htm")), asSmartphonePage(classicPage));

  w->dialogs->openAnswers = {path(QStringLiteral("smart.htm"))};
  w->click(app::kOpenButton);
  EXPECT_TRUE(entry(app::kSmartphonePageEntry)->isChecked());
  const std::string smartResaved = saveAs(QStringLiteral("smart.htm"));

  w->dialogs->openAnswers = {path(QStringLiteral("classic.htm"))};
  w->click(app::kOpenButton);
  EXPECT_FALSE(entry(app::kSmartphonePageEntry)->isChecked());
  const std::string classicResaved = saveAs(QStringLiteral("classic.htm"));

  EXPECT_NE(classicResaved.find(kClassicEnd), std::string::npos);
  EXPECT_EQ(smartResaved, asSmartphonePage(classicResaved));
  EXPECT_TRUE(w->dialogs->boxes.isEmpty());
}

// The preview shows what a browser shows: markup and entities typed into the text as text,
// an empty first line as a line.
TEST_F(PhonePreviewTest, TypedMarkupShowsAsText) {
  const QStringList lines = {QString(), QStringLiteral("a<b & c> </pre><!-- <b>x</b>"),
                             QStringLiteral("&lt; &amp; \\'cf \\'CF"), QStringLiteral("Конец")};
  openText(lines);
  pressF5();
  app::PhonePreview* shown = preview();
  ASSERT_NE(shown, nullptr);
  QTRY_COMPARE(shown->page(), app::currentPage(w->state));
  const QTextDocument* screen = shown->browser()->document();
  // Like a browser, the preview shows no empty line for the line end that closes the block.
  EXPECT_EQ(screen->toPlainText().toStdString(), lines.join(u'\n').toStdString());
  shown->grab().toImage().save(QStringLiteral(LECTOREL_RENDER_DIR "/phonepreview-markup.png"));
  const QTextCursor notBold = screen->find(QStringLiteral("<b>x</b>"));
  ASSERT_FALSE(notBold.isNull());
  EXPECT_EQ(notBold.charFormat().fontWeight(), QFont::Normal);
}

TEST_F(PhonePreviewTest, BothPreviewsRender) {
  openText({kLongParagraph, QStringLiteral("Жирное слово, подчёркнутое и мелкое.")});
  w->dragSelect(kLongParagraph.size() + 1, kLongParagraph.size() + 7);
  w->click(app::kBoldButton);
  w->dragSelect(kLongParagraph.size() + 15, kLongParagraph.size() + 27);
  w->click(app::kUnderlineButton);
  w->choose(app::kTextColorPicker, 5);
  w->choose(app::kBackgroundPicker, 9);
  const QString kinds[] = {QStringLiteral("classic"), QStringLiteral("smartphone")};
  for (const QString& kind : kinds) {
    if (kind == QStringLiteral("smartphone")) entry(app::kSmartphonePageEntry)->trigger();
    pressF5();
    app::PhonePreview* shown = preview();
    ASSERT_NE(shown, nullptr);
    QTRY_COMPARE(shown->page(), app::currentPage(w->state));
    const QImage picture = shown->grab().toImage();
    picture.save(QStringLiteral(LECTOREL_RENDER_DIR "/phonepreview-%1.png").arg(kind));
    // The page's background, as the background picker chose it.
    EXPECT_EQ(picture.pixelColor(picture.width() / 2, picture.height() - 20), QColor(192, 192, 192))
        << kind.toStdString();
    // The text in the page's text colour, the chosen one.
    int inTextColour = 0;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) inTextColour += picture.pixelColor(x, y) == QColor(0, 0, 128);
    EXPECT_GT(inTextColour, 100) << kind.toStdString();
    const QTextCursor found = shown->browser()->document()->find(QStringLiteral("Жирное"));
    ASSERT_FALSE(found.isNull());
    EXPECT_GT(found.charFormat().fontWeight(), QFont::Normal);
  }
}

// The background is no part of the document: an open preview is told of a new one at once.
TEST_F(PhonePreviewTest, AnOpenPreviewFollowsTheBackground) {
  openText({kLongParagraph});
  pressF5();
  app::PhonePreview* shown = preview();
  ASSERT_NE(shown, nullptr);
  const std::string before = shown->page();
  w->choose(app::kBackgroundPicker, 10);
  ASSERT_NE(app::currentPage(w->state), before);
  EXPECT_EQ(shown->page(), app::currentPage(w->state)) << "no typing pause to wait for";
  const auto shownBackground = [shown] {
    const QImage picture = shown->grab().toImage();
    return picture.pixelColor(picture.width() / 2, picture.height() - 20);
  };
  QTRY_COMPARE(shownBackground(), QColor(255, 0, 0));
}

// Six thousand short lines: a page many screens long, the slicer's to lay out.
QStringList longPageLines() {
  QStringList lines;
  for (int i = 0; i < 6000; ++i)
    lines << QStringLiteral("Строка %1: съешь же ещё этих мягких французских булок.").arg(i);
  return lines;
}

// A long page is laid out a slice at a time between events, so that the window goes on
// answering the user; the browser's own steps would grow to 200000 characters. One turn of the
// event loop may take two slices.
TEST_F(PhonePreviewTest, ALongPageIsLaidOutInSlicesBetweenEvents) {
  openText(longPageLines());
  pressF5();
  app::PhonePreview* shown = preview();
  ASSERT_NE(shown, nullptr);
  QTRY_COMPARE(shown->page(), app::currentPage(w->state));
  const QTextDocument& screen = *shown->browser()->document();
  constexpr int kTwoSlices = 2 * SlicedLayout::kSliceCharacters + 1000;
  EXPECT_LE(largestLayoutTurn(screen), kTwoSlices);
  EXPECT_EQ(laidOutCharacters(screen), screen.characterCount());
  // Laid out to the end, the page can be scrolled to its last line.
  const QScrollBar& bar = *shown->browser()->verticalScrollBar();
  QTRY_COMPARE(bar.maximum() + bar.pageStep(), qRound(screen.documentLayout()->documentSize().height()));
  // A new width lays the page out anew from the top, sliced again.
  shown->resize(shown->width() + 60, shown->height());
  QCoreApplication::processEvents();
  EXPECT_LT(laidOutCharacters(screen), screen.characterCount());
  EXPECT_LE(largestLayoutTurn(screen), kTwoSlices);
  EXPECT_EQ(laidOutCharacters(screen), screen.characterCount());
}

// A long page comes unlaid to the window's thread and is laid out there once, as it is shown:
// at the width it is shown at, beside the scroll bar it is sure to need, not first across the
// whole screen and again when the bar appears.
TEST_F(PhonePreviewTest, ALongPageIsLaidOutOnceAtTheWidthItIsShownAt) {
  openText(longPageLines());
  pressF5();
  app::PhonePreview* shown = preview();
  ASSERT_NE(shown, nullptr);
  QTextBrowser* browser = shown->browser();
  // Every layout from the top tells the browser to draw anew; the width it is laid out at then
  // is the screen's.
  std::vector<int> widths;
  QObject::connect(browser, &QTextEdit::textChanged, shown, [&] {
    const QTextDocument* page = browser->document();
    if (page->characterCount() < 1000) return;
    EXPECT_EQ(laidOutCharacters(*page), 0) << "laid out before the browser has it";
    QObject::connect(page->documentLayout(), &QAbstractTextDocumentLayout::update, shown,
                     [&] { widths.push_back(browser->viewport()->width()); });
  });
  QTRY_COMPARE(shown->page(), app::currentPage(w->state));
  EXPECT_TRUE(browser->verticalScrollBar()->isVisible());
  EXPECT_EQ(widths, std::vector<int>{browser->viewport()->width()});
  EXPECT_EQ(browser->document()->pageSize().width(), browser->viewport()->width());
}

// A new page of the text is shown where the one before was scrolled to, far down a long page.
TEST_F(PhonePreviewTest, ANewPageStaysScrolledWhereTheOneBeforeWas) {
  QStringList lines;
  for (int i = 0; i < 6000; ++i) lines << QStringLiteral("Строка %1: ").arg(i) + kLongParagraph;
  openText(lines);
  pressF5();
  app::PhonePreview* shown = preview();
  ASSERT_NE(shown, nullptr);
  QTRY_COMPARE(shown->page(), app::currentPage(w->state));
  QScrollBar& down = *shown->browser()->verticalScrollBar();
  QScrollBar& across = *shown->browser()->horizontalScrollBar();
  const QTextDocument& screen = *shown->browser()->document();
  QTRY_COMPARE(down.maximum() + down.pageStep(), qRound(screen.documentLayout()->documentSize().height()));
  down.setValue(down.maximum() / 2);
  across.setValue(across.maximum() / 2);
  const int wasDown = down.value();
  const int wasAcross = across.value();
  ASSERT_GT(wasDown, 10000);
  ASSERT_GT(wasAcross, 0);
  QTest::keyClick(&w->editor(), Qt::Key_End, Qt::ControlModifier);
  QTest::keyClicks(&w->editor(), QStringLiteral(" typed"));
  QTRY_VERIFY_WITH_TIMEOUT(shownText(shown).endsWith(QStringLiteral(" typed")), kReadTimeoutMs);
  EXPECT_EQ(down.value(), wasDown);
  EXPECT_EQ(across.value(), wasAcross);
}

}  // namespace
