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
  std::string PATHAPP;  // the executable's folder, set at start-up
  std::string CWWW = LECTOREL_WEB_ADDRESS;
  bool LBOLD = false;
  bool LUNDER = false;
  int BMPW = 28;
  int BMPH = 18;
  std::array<ColorRow, 16> ACOLOR{{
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
  std::array<std::string, 16> ACOLORNAME{};  // from ACOLOR's name column
  std::array<std::string, 3> ANAMEFONT{"Крупный", "Средний", "Мелкий"};
  int NWIDTH = 450;
  int NHEIGHT = 560;
  std::vector<int> APOZ;  // {line, column} as last shown
  std::string CFILEEDIT;  // the default document beside the program, or a new one in the documents folder
};

}  // namespace app
