#pragma once

#include "color.h"

#include <array>
#include <string>
#include <vector>

#ifndef LECTOREL_WEB_ADDRESS
#define LECTOREL_WEB_ADDRESS "https://lectorel.example.org"
#endif

namespace app {

/// One entry of the colour pickers: its colour and its (empty) caption.
struct ColorRow {
  Rgb color;
  std::string name;
};

/// The window's own state: its size, pictures, picker tables, paths and the toolbar's flags. Texts are UTF-8.
struct WindowSettings {
  std::string programFolder;  // the executable's folder, set at start-up
  std::string webAddress = LECTOREL_WEB_ADDRESS;
  bool boldShown = false;
  bool underlineShown = false;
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
  std::array<std::string, 16> colorNames{};  // from colorRows's name column
  std::array<std::string, 3> sizeNames{"Крупный", "Средний", "Мелкий"};
  int windowWidth = 450;
  int windowHeight = 560;
  std::vector<int> shownCaretPos;  // {line, column} as last shown
  std::string documentPath;  // the default document beside the program, or a new one in the documents folder
};

}  // namespace app
