// The scaled picture shows each picture pixel as a block of window pixels, with black bars around.
#include "platform/sdl/picture_scaler.h"

#include <gtest/gtest.h>

#include <vector>

#include "fixture_picture.h"
#include "platform/surface.h"

namespace {

std::array<std::uint32_t, 16> colourValues() {
    std::array<std::uint32_t, 16> values{};
    for (std::uint32_t i = 0; i < 16; ++i) {
        values[i] = 0x1000 + i;  // distinct from every colour number, so a missing lookup shows
    }
    return values;
}

// One byte a pixel, holding a colour number from 0 to 15, row after row from the top.
std::vector<std::uint8_t> fixturePicture() {
    std::vector<std::uint8_t> picture(platform::SurfaceWidth * platform::SurfaceHeight);
    for (int y = 0; y < platform::SurfaceHeight; ++y) {
        for (int x = 0; x < platform::SurfaceWidth; ++x) {
            picture[static_cast<std::size_t>(y * platform::SurfaceWidth + x)] =
                static_cast<std::uint8_t>(fixture::pictureColour(x, y));
        }
    }
    return picture;
}

// The scale is a fraction so that the expected values stay in whole numbers: 5/4 turns 640x480
// into 800x600.
struct ScaleCase {
    int width, height;      // the window
    int left, top, scaleNumerator, scaleDenominator;  // where the picture lands, and its scale
};

class ScalePicture : public testing::TestWithParam<ScaleCase> {};

TEST_P(ScalePicture, ShowsEveryPixelAsItsBlock) {
    const ScaleCase c = GetParam();
    const auto picture = fixturePicture();
    const auto colours = colourValues();
    const int pitch = c.width + 3;  // rows longer than the window, as window surfaces may have
    // The fill value is none of the sixteen colour values, so a pixel left unpainted counts as
    // wrong and a write into the spare columns can be noticed.
    std::vector<std::uint32_t> window(static_cast<std::size_t>(pitch * c.height), 0xDEAD);
    sdl::scalePicture(picture.data(), colours, window.data(), c.width, c.height, pitch,
                      sdl::fitLargest(c.width, c.height));
    const int viewWidth = 640 * c.scaleNumerator / c.scaleDenominator;
    const int viewHeight = 480 * c.scaleNumerator / c.scaleDenominator;
    int wrong = 0;
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            const bool inside = x >= c.left && x < c.left + viewWidth && y >= c.top && y < c.top + viewHeight;
            // Outside the picture the expected value is colour 0, looked up like the others, so
            // the bars need the table too.
            std::uint32_t expected = colours[0];
            if (inside) {
                // The picture pixel under the middle of this window pixel.
                const int px = (2 * (x - c.left) + 1) * c.scaleDenominator / (2 * c.scaleNumerator);
                // At scale 5/2 the blocks cannot all be equal. Window rows 0 and 1 give picture
                // row 0, and rows 2 to 4 give row 1, since (2 * 2 + 1) * 2 / 10 = 1 while row 5
                // gives 11 * 2 / 10 = 2.
                const int py = (2 * (y - c.top) + 1) * c.scaleDenominator / (2 * c.scaleNumerator);
                expected = colours[static_cast<std::size_t>(fixture::pictureColour(px, py))];
            }
            // Every wrong pixel is counted but just the first five are named, which keeps a
            // complete failure readable.
            if (window[static_cast<std::size_t>(y * pitch + x)] != expected && ++wrong <= 5) {
                ADD_FAILURE() << "window pixel " << x << "," << y;
            }
        }
        for (int x = c.width; x < pitch; ++x) {
            EXPECT_EQ(window[static_cast<std::size_t>(y * pitch + x)], 0xDEADu) << "written past the row";
        }
    }
    EXPECT_EQ(wrong, 0);
}

// The cases cover whole scales, the fractions 5/4 and 5/2, and bars at the sides or above and
// below. In 2020x1440 the height limits the scale to 3, so the picture is 1920 wide and 50 columns
// are left on each side.
INSTANTIATE_TEST_SUITE_P(Windows, ScalePicture,
                         testing::Values(ScaleCase{640, 480, 0, 0, 1, 1}, ScaleCase{1280, 960, 0, 0, 2, 1},
                                         ScaleCase{1000, 600, 100, 0, 5, 4}, ScaleCase{640, 800, 0, 160, 1, 1},
                                         ScaleCase{1600, 1200, 0, 0, 5, 2}, ScaleCase{2020, 1440, 50, 0, 3, 1}));

}  // namespace
