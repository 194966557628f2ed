// Lines, circle outlines and text in the current drawing colour.
#include <cstdlib>
#include <utility>

#include "platform/font.h"
#include "platform/picture.h"

namespace platform {

// Bresenham's line over all octants; long arithmetic so far-off end points cannot overflow. It is
// always run from the same end, so a line drawn again the other way round erases it exactly.
void drawLine(int x1, int y1, int x2, int y2) {
    if (x1 > x2 || (x1 == x2 && y1 > y2)) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const int colour = picture().drawColour;
    long x = x1;
    long y = y1;
    const long dx = std::labs(static_cast<long>(x2) - x1);
    const long dy = -std::labs(static_cast<long>(y2) - y1);
    const long stepX = x1 < x2 ? 1 : -1;
    const long stepY = y1 < y2 ? 1 : -1;
    long error = dx + dy;
    for (;;) {
        plot(x, y, colour);
        if (x == x2 && y == y2) {
            break;
        }
        const long doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            x += stepX;
        }
        if (doubled <= dx) {
            error += dx;
            y += stepY;
        }
    }
    finishDrawing();
}

// The midpoint circle: one octant computed, mirrored into the seven others.
void drawCircle(int centreX, int centreY, int radius) {
    if (radius < 0) {
        return;
    }
    const int colour = picture().drawColour;
    const long cx = centreX;
    const long cy = centreY;
    long x = radius;
    long y = 0;
    long error = 1 - x;
    while (x >= y) {
        plot(cx + x, cy + y, colour);
        plot(cx + y, cy + x, colour);
        plot(cx - y, cy + x, colour);
        plot(cx - x, cy + y, colour);
        plot(cx - x, cy - y, colour);
        plot(cx - y, cy - x, colour);
        plot(cx + y, cy - x, colour);
        plot(cx + x, cy - y, colour);
        ++y;
        if (error < 0) {
            error += 2 * y + 1;
        } else {
            --x;
            error += 2 * (y - x) + 1;
        }
    }
    finishDrawing();
}

void drawText(int x, int y, std::string_view text) {
    const int colour = picture().drawColour;
    long left = x;
    for (const char c : text) {
        const std::uint8_t* glyph = FontGlyphs[static_cast<std::uint8_t>(c)];
        for (int row = 0; row < 8; ++row) {
            for (int column = 0; column < 8; ++column) {
                if (((glyph[row] >> (7 - column)) & 1U) != 0) {
                    plot(left + column, static_cast<long>(y) + row, colour);
                }
            }
        }
        left += 8;
    }
    finishDrawing();
}

}  // namespace platform
