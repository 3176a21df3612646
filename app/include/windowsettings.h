#pragma once

#include "color.h"

#include <array>
#include <string>
#include <vector>

namespace app {

/// One entry of the colour pickers: its colour and its (empty) caption.
struct ColorRow {
  Rgb color;
  std::string name;
};

/// What the window is made with: its first size, the pickers' tables, the program's folder, and
/// the document it starts with. Texts are UTF-8.
struct WindowSettings {
  std::string programFolder;  // the executable's folder, set at start-up
  // The colour swatches of the pickers.
  int swatchWidth = 28;
  int swatchHeight = 18;
  std::array<ColorRow, 16> colorRows{{
      {{0, 0, 0}, ""},
      {{128, 0, 0}, ""},
      {{0, 128, 0}, ""},
      {{128, 128, 0}, ""},
      {{0, 0, 128}, ""},
      {{128, 0, 128}, ""},
      {{0, 128, 128}, ""},
      {{128, 128, 128}, ""},
      {{192, 192, 192}, ""},
      {{255, 0, 0}, ""},
      {{0, 255, 0}, ""},
      {{255, 128, 0}, ""},
      {{0, 0, 255}, ""},
      {{255, 0, 255}, ""},
      {{0, 255, 255}, ""},
      {{255, 255, 255}, ""},
  }};
  std::array<std::string, 3> sizeNames{"Крупный", "Средний", "Мелкий"};
  int windowWidth = 450;
  int windowHeight = 560;
  std::string startDocument;  // the default document beside the program, or a new one in the documents folder
};

}  // namespace app
