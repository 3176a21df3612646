#include "lazylistcombobox.h"
#include "guiapp.h"

#include <QAbstractItemView>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using lectorel::testing::ensureApplication;

QFont pickerFont() {
  QFont font(QStringLiteral("Liberation Sans"));
  font.setPointSize(11);
  return font;
}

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
  EXPECT_EQ(combo->view()->font().pointSize(), 14);
}

}  // namespace
