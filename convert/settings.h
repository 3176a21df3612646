#pragma once

#include "color.h"

#include <array>
#include <string>
#include <vector>

#ifndef LECTOREL_WEB_ADDRESS
#define LECTOREL_WEB_ADDRESS "https://lectorel.example.org"
#endif

/// One entry of the colour pickers: its colour and its (empty) caption.
struct ColorRow {
  Rgb color;
  std::string name;
};

/// The shared settings: one instance lives for the whole run. Texts are UTF-8.
struct Settings {
  std::string PATHAPP;  // the executable's folder, set at start-up
  std::string CNAMEAPP = "Lectorel";
  std::string CVER = "v1.1";
  std::string CWWW = LECTOREL_WEB_ADDRESS;
  Rgb AFONCLR{212, 208, 200};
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
  std::array<int, 3> ASIZEFONT{12, 9, 8};
  std::array<std::string, 3> ANAMEFONT{"Крупный", "Средний", "Мелкий"};
  int NWIDTH = 450;
  int NHEIGHT = 560;
  std::vector<int> APOZ;  // {line, column} as last shown
  std::string CFILEEDIT;  // PATHAPP + "/lectorel.txt" once PATHAPP is known
};
