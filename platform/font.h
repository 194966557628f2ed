// The 8x8 glyph of every code page 437 byte and the character each byte stands for, generated at
// build time from the console font.
#pragma once

#include <cstdint>

namespace platform {

// Eight rows per byte, top row first; bit 7 is the leftmost pixel.
extern const std::uint8_t FontGlyphs[256][8];
// The Unicode character shown by each byte (the graphic characters for 1..31 and 127).
extern const char32_t CodePage437Unicode[256];

}  // namespace platform
