#include "settings.h"

#include <gtest/gtest.h>

namespace {

TEST(Settings, StartValues) {
  const Settings s;
  EXPECT_EQ(s.CNAMEAPP, "Lectorel");
  EXPECT_EQ(s.CVER, "v1.1");
  EXPECT_EQ(s.AFONCLR, (Rgb{212, 208, 200}));
  EXPECT_EQ(s.ASIZEFONT, (std::array<int, 3>{12, 9, 8}));
}

}  // namespace
