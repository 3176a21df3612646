/*
 * Compares a combo box that puts off making its popup list with Qt's plain one, which makes a list
 * as soon as a font is set. The tests look for the list among the box's children before and after
 * opening it. They also check that a font or icon size set while there is no list still reaches it
 * once it is made.
 */
#include "lazylistcombobox.h"
#include "guiapp.h"
#include "imagelist.h"

#include <QAbstractItemView>
#include <QImage>
#include <QStyleOptionComboBox>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using lectorel::testing::ensureApplication;

QFont pickerFont() {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPointSize(11);
  return font;
}

// Searches the children instead of calling view(), because view() makes the list in Qt and would
// change the answer.
bool listMade(const QComboBox& combo) { return combo.findChild<QAbstractItemView*>() != nullptr; }

TEST(LazyListComboBoxTest, FontSetBeforeTheFirstOpeningMakesNoList) {
  ensureApplication();
  QWidget window;
  auto* plain = new QComboBox(&window);
  auto* lazy = new tk::LazyListComboBox(&window);
  for (QComboBox* combo : {plain, static_cast<QComboBox*>(lazy)}) {
    combo->addItems({QStringLiteral("один"), QStringLiteral("два")});
    combo->setFont(pickerFont());
  }
  // What the box saves: Qt's own makes its list for the font at once.
  EXPECT_TRUE(listMade(*plain));
  EXPECT_FALSE(listMade(*lazy));
  EXPECT_EQ(lazy->font(), pickerFont());
}

TEST(LazyListComboBoxTest, ListOpensInTheBoxsFontAndFollowsLaterChanges) {
  ensureApplication();
  QWidget window;
  auto* combo = new tk::LazyListComboBox(&window);
  combo->addItems({QStringLiteral("один"), QStringLiteral("два")});
  combo->setFont(pickerFont());
  window.show();
  combo->showPopup();
  ASSERT_TRUE(listMade(*combo));
  EXPECT_EQ(combo->view()->font().pointSize(), 11);
  EXPECT_EQ(combo->view()->font().family(), pickerFont().family());
  combo->hidePopup();
  QFont larger = pickerFont();
  larger.setPointSize(14);
  combo->setFont(larger);
  // The list already exists here, so the new font has to be passed on to it.
  EXPECT_EQ(combo->view()->font().pointSize(), 14);
}

/// Shows the box's own style option, as its painting takes it.
class OptionView : public tk::LazyListComboBox {
public:
  using tk::LazyListComboBox::LazyListComboBox;
  // initStyleOption is protected in QComboBox, so it takes a subclass to read the option.
  QSize shownIconSize() const {
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return option.iconSize;
  }
};

TEST(LazyListComboBoxTest, PicturedEntriesShowTheirSizeInTheBoxAndTheListOnceOpened) {
  ensureApplication();
  QWidget window;
  auto* combo = new OptionView(&window);
  tk::ImageList swatches(QSize(28, 18));
  // The strip is 84 pixels wide: three pictures of 28 side by side.
  QImage strip(3 * 28, 18, QImage::Format_RGB32);
  strip.fill(Qt::red);
  swatches.add(strip, 3);
  tk::fillImageCombo(*combo, swatches, {QString()});
  EXPECT_FALSE(listMade(*combo));
  // Painting has to know the size while there is still no list to ask.
  EXPECT_EQ(combo->shownIconSize(), QSize(28, 18));
  window.show();
  combo->showPopup();
  EXPECT_EQ(combo->view()->iconSize(), QSize(28, 18));
  EXPECT_EQ(combo->iconSize(), QSize(28, 18));
  EXPECT_EQ(combo->shownIconSize(), QSize(28, 18));
  combo->hidePopup();
}

}  // namespace
