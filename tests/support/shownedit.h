#pragma once

#include "guiapp.h"
#include "richedit.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace lectorel::testing {

/// A fixture with an editor shown on screen at 300 × 400, for suites that drive it directly.
class ShownEditor : public ::testing::Test {
protected:
  void SetUp() override {
    ensureApplication();
    edit = std::make_unique<RichEdit>();
    edit->resize(300, 400);
    edit->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(edit.get()));
  }
  void type(const QString& text) { QTest::keyClicks(edit->viewport(), text); }

  std::unique_ptr<RichEdit> edit;
};

}  // namespace lectorel::testing
