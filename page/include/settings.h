#pragma once

#include "color.h"

#include <array>
#include <string>

/// What a page is written with: the product's name and version, the page background and the three sizes.
struct Settings {
  std::string productName = "Lectorel";
  std::string productVersion = "v1.1";
  Rgb pageBackground{212, 208, 200};
  std::array<int, 3> pageSizes{12, 9, 8};
};
