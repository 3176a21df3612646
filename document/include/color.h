#pragma once

#include <algorithm>

/// A colour triple shared by the page core, the styled-text model, the editor and the window.
/// Components are 0..255 except where an imported page says otherwise; see clampedColor.
struct Rgb {
  int red = 0;
  int green = 0;
  int blue = 0;
  bool operator==(const Rgb&) const = default;
};

/// The colour with each component held to 0..255.
constexpr Rgb clampedColor(Rgb color) {
  return Rgb{std::clamp(color.red, 0, 255), std::clamp(color.green, 0, 255), std::clamp(color.blue, 0, 255)};
}

/// Colour number of a triple: red + green * 256 + blue * 65536.
constexpr int colorNumber(Rgb color) { return color.red + color.green * 256 + color.blue * 65536; }

/// The triple of a colour number; bits above the blue byte are ignored.
constexpr Rgb colorFromNumber(int number) {
  return Rgb{number & 0xFF, (number >> 8) & 0xFF, (number >> 16) & 0xFF};
}
