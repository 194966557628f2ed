// Where everything sits on the 640x480 screen, and the two fill patterns.
#pragma once

#include "platform/surface.h"

constexpr platform::FillPattern SolidPattern{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
constexpr platform::FillPattern HalftonePattern{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};

struct ScreenRect {
    int x1, y1, x2, y2;
};

constexpr ScreenRect MenuArea{0, 0, 155, 105};
constexpr ScreenRect DialogArea{180, 150, 450, 370};

// Menu button k (1..6): frame rows 15k - 10 .. 15k + 2, click columns 5..135.
constexpr int menuButtonTop(int k) { return 15 * k - 10; }
constexpr int menuButtonBottom(int k) { return 15 * k + 2; }
constexpr int MenuLeft = 5;
constexpr int MenuRight = 135;

constexpr int NameLineX = 400;
constexpr int NameLineY = 25;
constexpr int VictoryLineX = 400;
constexpr int VictoryLineY = 50;

// The single OK button and the OK / "Annuler" pair at the foot of a dialog.
constexpr ScreenRect OkButton{290, 340, 340, 355};
constexpr ScreenRect PairOkButton{230, 340, 300, 355};
constexpr ScreenRect PairCancelButton{330, 340, 400, 355};

enum Colour : int {
    Black = 0, Blue = 1, Green = 2, Cyan = 3, Red = 4, Magenta = 5, Brown = 6, LightGrey = 7,
    DarkGrey = 8, LightBlue = 9, LightGreen = 10, LightCyan = 11, LightRed = 12, LightMagenta = 13,
    Yellow = 14, White = 15
};
