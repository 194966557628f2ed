// The game's 640x480 picture as colour numbers: read from trizelle-headless shots, or taken back
// from a window of any size on the X server.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/x_server.h"

namespace desktop_test {

// The private X server's names, its patience and its waits are those of these tests too.
using namespace xtest;

constexpr int PictureWidth = 640;
constexpr int PictureHeight = 480;
// A screen colour that is none of the 16.
constexpr int NotInPalette = -1;

using Picture = std::vector<int>;  // PictureWidth * PictureHeight colour numbers, row after row

// The colour number of an RGB value of the game's palette, or NotInPalette.
int colourNumber(const Rgb& colour);

// A trizelle-headless shot; empty when the file cannot be read.
Picture readShot(const std::string& path);

// Where the picture lies in a window of that size: scaled with its aspect kept, centred.
Rect pictureArea(int windowWidth, int windowHeight);
// The window pixel that shows the middle of picture pixel (x, y).
int windowColumn(const Rect& area, int pictureX);
int windowRow(const Rect& area, int pictureY);

// The picture shown in a window whose inside is `window` on the screen.
Picture pictureInWindow(XServer& display, const Rect& window);

// How many pixels differ, and a description of the first few.
struct Difference {
    int count = 0;
    std::string firstOnes;
};
Difference compare(const Picture& shown, const Picture& expected);

}  // namespace desktop_test
