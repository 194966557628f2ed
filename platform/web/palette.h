// The 16 colours of the picture as the page shows them, the same as the headless pictures.
#pragma once

#include <array>
#include <cstdint>

namespace web {

struct Rgb {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
};

constexpr std::array<Rgb, 16> Palette{{
    {0, 0, 0},       {0, 0, 170},     {0, 170, 0},     {0, 170, 170},
    {170, 0, 0},     {170, 0, 170},   {170, 85, 0},    {170, 170, 170},
    {85, 85, 85},    {85, 85, 255},   {85, 255, 85},   {85, 255, 255},
    {255, 85, 85},   {255, 85, 255},  {255, 255, 85},  {255, 255, 255},
}};

// Each colour as the 32-bit word of an opaque canvas pixel (bytes red, green, blue, alpha in
// memory order, on the little-endian machine WebAssembly is).
constexpr std::array<std::uint32_t, 16> paletteWords() {
    std::array<std::uint32_t, 16> words{};
    for (std::size_t i = 0; i < Palette.size(); ++i) {
        words[i] = 0xFF000000u | (std::uint32_t{Palette[i].blue} << 16) |
                   (std::uint32_t{Palette[i].green} << 8) | Palette[i].red;
    }
    return words;
}

}  // namespace web
