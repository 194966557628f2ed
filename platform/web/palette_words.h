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

// Two neighbouring pixels at once, the first colour in the low four bits of the index and the
// second in the high four: their two words as one, the first in memory first. The frame is made
// from these at half the steps, which the first picture waits for.
constexpr std::array<std::uint64_t, 256> palettePairWords() {
    constexpr std::array<std::uint32_t, 16> words = paletteWords();
    std::array<std::uint64_t, 256> pairs{};
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        pairs[i] = (std::uint64_t{words[i >> 4]} << 32) | words[i & 15];
    }
    return pairs;
}

}  // namespace web
