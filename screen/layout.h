// Where everything sits on the 640x480 screen, and the two fill patterns.
#pragma once

#include "platform/surface.h"

constexpr platform::FillPattern SolidPattern{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
constexpr platform::FillPattern HalftonePattern{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};

struct ScreenRect {
    int x1, y1, x2, y2;
};

// Rectangles include both edges. Mouse positions are unsigned and hole corners signed: both fit
// int, so a rectangle may reach left of the screen (a hole at x = 0 has its hit box from -1).
constexpr bool contains(const ScreenRect& r, int x, int y) { return r.x1 <= x && x <= r.x2 && r.y1 <= y && y <= r.y2; }

constexpr ScreenRect MenuArea{0, 0, 155, 105};
constexpr ScreenRect DialogArea{180, 150, 450, 370};

// The six buttons of the menu panel, numbered from the top.
enum class MenuButton : int { NouvellePartie = 1, Sauvegarder, Charger, Annuler, About, Quitter };
inline constexpr MenuButton MenuButtons[] = {MenuButton::NouvellePartie, MenuButton::Sauvegarder,
                                             MenuButton::Charger,        MenuButton::Annuler,
                                             MenuButton::About,          MenuButton::Quitter};

constexpr int MenuLeft = 5;
constexpr int MenuRight = 135;
// Button k: frame and click rows 15k - 10 .. 15k + 2, click columns 5..135.
constexpr ScreenRect menuButtonArea(MenuButton button) {
    const int k = static_cast<int>(button);
    return {MenuLeft, 15 * k - 10, MenuRight, 15 * k + 2};
}
// During a game the panel takes every click down to its last button, the rows between buttons
// and above the first one included.
constexpr ScreenRect InGameMenuArea{MenuLeft, 0, MenuRight, menuButtonArea(MenuButton::Quitter).y2};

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
