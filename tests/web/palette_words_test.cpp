// The canvas's words for the palette, one pixel and two at a time, laid out in memory as the
// canvas reads them: red, green, blue, then an opaque alpha.
#include "platform/web/palette_words.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

std::array<std::uint8_t, 4> bytesOf(std::uint32_t word) {
    std::array<std::uint8_t, 4> bytes{};
    std::memcpy(bytes.data(), &word, bytes.size());
    return bytes;
}

TEST(PaletteWords, EachColourIsItsRedGreenBlueAndAnOpaqueAlpha) {
    const auto words = web::paletteWords();
    for (std::size_t colour = 0; colour < 16; ++colour) {
        const auto& rgb = platform::Palette[colour];
        EXPECT_EQ(bytesOf(words[colour]), (std::array<std::uint8_t, 4>{rgb.red, rgb.green, rgb.blue, 255}))
            << "colour " << colour;
    }
}

// Every pair, including the bits above the colour that the frame masks off before the lookup.
TEST(PaletteWords, APairIsTheFirstPixelsWordThenTheSecondsInMemory) {
    const auto words = web::paletteWords();
    const auto pairs = web::palettePairWords();
    for (std::size_t first = 0; first < 16; ++first) {
        for (std::size_t second = 0; second < 16; ++second) {
            std::array<std::uint32_t, 2> laidOut{};
            std::memcpy(laidOut.data(), &pairs[first | (second << 4)], sizeof laidOut);
            EXPECT_EQ(laidOut[0], words[first]) << first << "," << second;
            EXPECT_EQ(laidOut[1], words[second]) << first << "," << second;
        }
    }
}

}  // namespace
