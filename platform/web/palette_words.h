// The palette as the canvas takes it.
#pragma once

#include <array>
#include <cstdint>

#include "platform/palette.h"

namespace web {

// Each colour as the 32-bit word of an opaque canvas pixel (bytes red, green, blue, alpha in
// memory order, on the little-endian machine WebAssembly is).
constexpr std::array<std::uint32_t, 16> paletteWords() {
    std::array<std::uint32_t, 16> words{};
    for (std::size_t i = 0; i < platform::Palette.size(); ++i) {
        words[i] = 0xFF000000u | (std::uint32_t{platform::Palette[i].blue} << 16) |
                   (std::uint32_t{platform::Palette[i].green} << 8) | platform::Palette[i].red;
    }
    return words;
}

}  // namespace web
