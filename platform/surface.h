// The 640x480 picture of 16 palette colours and every drawing operation on it.
// Shared by all backends, so every backend shows the very same pixels.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace platform {

constexpr int SurfaceWidth = 640;
constexpr int SurfaceHeight = 480;

// Eight rows, top row first; bit 7 is the leftmost pixel. Patterns are aligned to the screen.
using FillPattern = std::array<std::uint8_t, 8>;

// Opens the display (automatic detection); 0 means open. Provided by the backend.
int openSurface();
// Gives the display back. Provided by the backend.
void closeSurface();

void clearSurface();
void setDrawColour(int colour);
void setFill(const FillPattern& pattern, int colour);
// Fills x1..x2 by y1..y2, corners in either order; a 0 pattern bit paints colour 0.
void fillBar(int x1, int y1, int x2, int y2);
void drawLine(int x1, int y1, int x2, int y2);
void drawCircle(int centreX, int centreY, int radius);
// Code page 437 bytes in the 8x8 font; only the glyphs' set pixels are painted.
void drawText(int x, int y, std::string_view text);

std::uint16_t areaBytes(int x1, int y1, int x2, int y2);
void saveArea(int x1, int y1, int x2, int y2, std::span<std::uint8_t> buffer);
void restoreArea(int x, int y, std::span<const std::uint8_t> buffer);

int surfaceMaxX();
int surfaceMaxY();

// For the backends and tests: the picture, one colour number per pixel, row after row.
int pixelAt(int x, int y);
const std::uint8_t* surfacePixels();
// Grows by one with every change to the picture, so a backend knows when to present it.
std::uint64_t surfaceGeneration();
int currentDrawColour();
// Puts the picture and the drawing settings back to their state at program start.
void resetSurface();

}  // namespace platform
