// The picture itself, its settings and the filled bars. At program start, as after resetSurface,
// the picture is black, the drawing colour is 15 and the fill is solid colour 15.
#include <algorithm>
#include <cstring>

#include "platform/picture.h"

namespace platform {

namespace {

constexpr FillPattern Solid{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

Picture makeStartPicture() {
    Picture start;
    start.pattern = Solid;
    return start;
}

}  // namespace

Picture& picture() {
    static Picture thePicture = makeStartPicture();
    return thePicture;
}

void clearSurface() {
    Picture& p = picture();
    // memset, not fill: the web build keeps fill as a loop of single bytes, which the page's first
    // picture waits for.
    std::memset(p.pixels.data(), 0, p.pixels.size());
    ++p.generation;
}

void resetSurface() {
    Picture& p = picture();
    const std::uint64_t generation = p.generation;
    p = makeStartPicture();
    p.generation = generation + 1;
}

// Colour numbers keep to the palette's 16 entries.
void setDrawColour(int colour) { picture().drawColour = colour & 15; }

void setFill(const FillPattern& pattern, int colour) {
    Picture& p = picture();
    p.pattern = pattern;
    p.fillColour = colour & 15;
}

void fillBar(int x1, int y1, int x2, int y2) {
    const Picture& p = picture();
    const int left = std::max(std::min(x1, x2), 0);
    const int right = std::min(std::max(x1, x2), SurfaceWidth - 1);
    const int top = std::max(std::min(y1, y2), 0);
    const int bottom = std::min(std::max(y1, y2), SurfaceHeight - 1);
    for (int y = top; y <= bottom; ++y) {
        const std::uint8_t row = p.pattern[static_cast<std::size_t>(y & 7)];
        for (int x = left; x <= right; ++x) {
            const bool set = ((row >> (7 - (x & 7))) & 1U) != 0;
            plot(x, y, set ? p.fillColour : 0);
        }
    }
    finishDrawing();
}

int surfaceMaxX() { return SurfaceWidth - 1; }
int surfaceMaxY() { return SurfaceHeight - 1; }

int pixelAt(int x, int y) {
    if (!onSurface(x, y)) {
        return -1;
    }
    return picture().pixels[static_cast<std::size_t>(y * SurfaceWidth + x)];
}

const std::uint8_t* surfacePixels() { return picture().pixels.data(); }
std::uint64_t surfaceGeneration() { return picture().generation; }
int currentDrawColour() { return picture().drawColour; }

}  // namespace platform
