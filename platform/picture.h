// The picture's pixels and drawing settings, shared by the files that draw on it.
#pragma once

#include <array>
#include <cstdint>

#include "platform/surface.h"

namespace platform {

struct Picture {
    std::array<std::uint8_t, SurfaceWidth * SurfaceHeight> pixels{};
    int drawColour = 15;
    FillPattern pattern{};
    int fillColour = 15;
    std::uint64_t generation = 0;
    bool changed = false;
};

Picture& picture();

inline bool onSurface(long x, long y) { return x >= 0 && x < SurfaceWidth && y >= 0 && y < SurfaceHeight; }

// Paints one pixel; places off the surface are left out, as every figure's parts there are.
inline void plot(long x, long y, int colour) {
    if (!onSurface(x, y)) {
        return;
    }
    Picture& p = picture();
    std::uint8_t& pixel = p.pixels[static_cast<std::size_t>(y * SurfaceWidth + x)];
    if (pixel != colour) {
        pixel = static_cast<std::uint8_t>(colour);
        p.changed = true;
    }
}

// Ends one drawing operation: the generation moves on when it changed anything.
inline void finishDrawing() {
    Picture& p = picture();
    if (p.changed) {
        p.changed = false;
        ++p.generation;
    }
}

}  // namespace platform
