/*
 * Checks how the status bar shares its width among its items, which item a click names and which
 * items show a tooltip. Later items keep their fixed widths, and the first takes what these and
 * the square of the size grip leave over, but never less than its least width. Items are numbered
 * from one in calls and in the click signal, while rightEdges() is a list that starts at zero.
 */
#include "statusbar.h"
#include "guiapp.h"

#include <QApplication>
#include <QSignalSpy>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

using lectorel::testing::ensureApplication;

// Three fixed items of 65, 65 and 100 follow the first, 230 in all. The bar has no parent, so the
// caller owns it.
tk::StatusBar* makeBar(const QString& first) {
  auto* bar = new tk::StatusBar;
  bar->setItems({{first, 0, {}, false},
                 {QStringLiteral(" Стр.:"), 65, {}, false},
                 {QStringLiteral(" Кол.:"), 65, {}, false},
                 {QStringLiteral("https://example.org"), 100, {}, true}});
  return bar;
}

TEST(StatusBarTest, FirstItemTakesTheRestDownToItsLeastWidth) {
  ensureApplication();
  std::unique_ptr<tk::StatusBar> bar(makeBar(QStringLiteral("/a")));
  ASSERT_EQ(bar->leastFirstWidth(), 70);  // a short text still leaves 70
  // The grip square is as wide as the bar is high. At 450 the first item ends at 450 - 22 - 230 =
  // 198, at 322 exactly at its least width of 70, and at 250 it stays there.
  const int h = 22;
  const struct {
    int width;
    int firstRight;
  } cases[] = {{450, 450 - h - 230}, {400, 400 - h - 230}, {330, 78}, {322, 70}, {250, 70}};
  for (const auto& c : cases) {
    bar->resize(c.width, h);
    const QVector<int> rights = bar->rightEdges();
    ASSERT_EQ(rights.size(), 4);
    EXPECT_EQ(rights[0], c.firstRight) << c.width;
    EXPECT_EQ(rights[1] - rights[0], 65) << c.width;
    EXPECT_EQ(rights[2] - rights[1], 65) << c.width;
    EXPECT_EQ(rights[3] - rights[2], 100) << c.width;
    // At the least width the items may need more room than the bar has, 300 against 250, and then
    // cover the grip.
    if (c.firstRight > 70) {
      EXPECT_EQ(rights[3], c.width - h) << "grip square stays free";
    }
  }
}

// An item without width at first is neither drawn nor clicked; once it has one, it takes its
// room from the first item's least width, so the others keep their places at the right end.
TEST(StatusBarTest, AnItemShownLaterTakesItsRoomFromTheFirst) {
  ensureApplication();
  const QString path = QStringLiteral("/home/somebody/with/a/rather/long/folder/name/lectorel.txt");
  std::unique_ptr<tk::StatusBar> bar(new tk::StatusBar);
  bar->setItems({{path, 0, {}, false}, {QStringLiteral(" Стр.:"), 65, {}, false}, {QString(), 0, {}, false}});
  const int least = bar->leastFirstWidth();
  const int h = 22;
  // The narrowest bar that holds the first item at its least width, the second item and the grip.
  const int tight = least + 65 + h;
  bar->resize(tight, h);
  bar->show();
  // An item without width ends where the one before it ends.
  EXPECT_EQ(bar->rightEdges(), (QVector<int>{least, least + 65, least + 65}));
  QSignalSpy clicks(bar.get(), &tk::StatusBar::itemClicked);
  // The last pixel of the second item, right beside the hidden third.
  QTest::mouseClick(bar.get(), Qt::LeftButton, {}, QPoint(least + 64, h / 2));
  ASSERT_EQ(clicks.size(), 1);
  EXPECT_EQ(clicks[0][0].toInt(), 2) << "the hidden item is never hit";

  bar->setItemWidth(3, 50);
  bar->setItemText(3, QStringLiteral("KOI8-R"));
  // The third item's 50 come out of the first: the two edges before it move left by 50, and the
  // row ends where it did.
  EXPECT_EQ(bar->rightEdges(), (QVector<int>{least - 50, least + 15, least + 65})) << "all within the bar";
  bar->resize(tight + 200, h);
  EXPECT_EQ(bar->rightEdges()[0], tight + 200 - h - 115) << "a wide bar gives the first item the rest";
  bar->setItemWidth(3, 0);
  bar->resize(tight, h);
  EXPECT_EQ(bar->rightEdges()[0], least);
}

TEST(StatusBarTest, LeastWidthIsTheFirstTextPlusSix) {
  ensureApplication();
  const QString path = QStringLiteral("/home/somebody/with/a/rather/long/folder/name/lectorel.txt");
  std::unique_ptr<tk::StatusBar> bar(makeBar(path));
  const int text = bar->fontMetrics().horizontalAdvance(path);
  // The text must be long enough, or the floor of 70 would be measured in its place.
  ASSERT_GT(text + 6, 70);
  EXPECT_EQ(bar->leastFirstWidth(), text + 6);
  bar->resize(300, 22);
  EXPECT_EQ(bar->rightEdges()[0], text + 6);
  EXPECT_GT(bar->rightEdges()[3], 300) << "later items are pushed past the right end";
  bar->setItemText(1, QStringLiteral("x"));
  // One pixel wider, because a resize to the same size would do nothing and the old edges would be
  // read again.
  bar->resize(301, 22);
  EXPECT_EQ(bar->rightEdges()[0], text + 6) << "a later text does not change the least width";
}

TEST(StatusBarTest, ClickNamesTheItemUnderTheMouse) {
  ensureApplication();
  std::unique_ptr<tk::StatusBar> bar(makeBar(QStringLiteral("/a")));
  bar->resize(450, 22);
  bar->show();
  QSignalSpy clicks(bar.get(), &tk::StatusBar::itemClicked);
  for (int item = 1; item <= 4; ++item)
    QTest::mouseClick(bar.get(), Qt::LeftButton, {}, bar->itemRect(item).center());
  ASSERT_EQ(clicks.count(), 4);
  for (int item = 1; item <= 4; ++item) EXPECT_EQ(clicks[item - 1][0].toInt(), item);
}

// The path and the web address may be cut in their items; their tooltips show them whole.
TEST(StatusBarTest, ItemsThatAskForItShowTheirWholeTextInATooltip) {
  ensureApplication();
  const QString path = QStringLiteral("/home/somebody/with/a/rather/long/folder/name/lectorel.txt");
  auto bar = std::make_unique<tk::StatusBar>();
  // The fifth field asks for the tooltip; the middle item leaves it out.
  bar->setItems({{path, 0, {}, false, true},
                 {QStringLiteral(" Стр.: 1"), 65, {}, false},
                 {QStringLiteral("https://example.org/a/long/address"), 100, {}, true, true}});
  bar->resize(300, 22);
  bar->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(bar.get()));
  const struct {
    int item;
    QString tip;
  } cases[] = {{1, path}, {2, QString()}, {3, QStringLiteral("https://example.org/a/long/address")}};
  for (const auto& c : cases) {
    const QPoint at = bar->itemRect(c.item).center();
    // Sent by hand, the event needs no hovering and no delay.
    QHelpEvent help(QEvent::ToolTip, at, bar->mapToGlobal(at));
    QApplication::sendEvent(bar.get(), &help);
    if (c.tip.isEmpty()) {
      // The tip of the item before may still be showing, so the failure is only a tip with this
      // item's text.
      EXPECT_FALSE(QToolTip::isVisible() && QToolTip::text() == bar->itemText(c.item)) << c.item;
    } else {
      EXPECT_TRUE(QToolTip::isVisible()) << c.item;
      EXPECT_EQ(QToolTip::text(), c.tip) << c.item;
    }
  }
  bar->setItemText(1, QStringLiteral("/other.htm"));
  const QPoint at = bar->itemRect(1).center();
  QHelpEvent help(QEvent::ToolTip, at, bar->mapToGlobal(at));
  QApplication::sendEvent(bar.get(), &help);
  EXPECT_EQ(QToolTip::text(), QStringLiteral("/other.htm")) << "the text shown now";
  // The tooltip is shared by the whole application and would otherwise outlive this bar.
  QToolTip::hideText();
}

}  // namespace
