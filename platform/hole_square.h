// A hole's square on the picture: 15 pixels a side from its top-left corner, and its middle pixel.
#pragma once

namespace platform {

struct Point {
    int x = 0;
    int y = 0;
};

constexpr int HoleSquareSide = 15;

// The pixel a click on the hole aims at: the square's middle, 7 pixels right of and below the corner.
constexpr Point holeMiddle(Point corner) {
    return {corner.x + HoleSquareSide / 2, corner.y + HoleSquareSide / 2};
}

}  // namespace platform
