/*
 * Pins the values a default-constructed Settings holds: product name, version, page background and
 * three page sizes.
 */
#include "settings.h"

#include <gtest/gtest.h>

namespace {

TEST(Settings, StartValues) {
  const Settings s;
  EXPECT_EQ(s.productName, "Lectorel");
  EXPECT_EQ(s.productVersion, "v1.1");
  EXPECT_EQ(s.pageBackground, (Rgb{212, 208, 200}));
  EXPECT_EQ(s.pageSizes, (std::array<int, 3>{12, 9, 8}));
}

}  // namespace
