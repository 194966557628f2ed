// Placing the picture in windows of any shape, and mapping window pixels back to the picture.
#include "platform/sdl/picture_view.h"

#include <gtest/gtest.h>

namespace {

// Parameterised tests pin down three calculations on a 640 by 480 picture: the largest view of the
// same shape in a window, the way from a window pixel back to a picture pixel, and the largest
// whole scale for an area. The mapping tests build their view with fitLargest first, so a wrong
// fit makes them fail too.
struct FitCase {
    int windowWidth, windowHeight;
    int offsetX, offsetY, width, height;
};

class FitPicture : public testing::TestWithParam<FitCase> {};

TEST_P(FitPicture, KeepsTheAspectAndCentres) {
    const FitCase c = GetParam();
    const sdl::PictureView view = sdl::fitLargest(c.windowWidth, c.windowHeight);
    EXPECT_EQ(view.left, c.offsetX);
    EXPECT_EQ(view.top, c.offsetY);
    EXPECT_EQ(view.width, c.width);
    EXPECT_EQ(view.height, c.height);
}

// Rounding shows in the uneven sizes. At 641x481 the width is the limit and the exact height
// 480.75 becomes 481, while 320x100 gives a width of 133.33, kept as 133. The 187 pixels left over
// halve to 93.5, and the offset is 93.
INSTANTIATE_TEST_SUITE_P(Windows, FitPicture,
                         testing::Values(FitCase{640, 480, 0, 0, 640, 480}, FitCase{1280, 960, 0, 0, 1280, 960},
                                         FitCase{1000, 600, 100, 0, 800, 600}, FitCase{640, 800, 0, 160, 640, 480},
                                         FitCase{1920, 1080, 240, 0, 1440, 1080}, FitCase{1600, 1200, 0, 0, 1600, 1200},
                                         FitCase{641, 481, 0, 0, 641, 480}, FitCase{320, 100, 93, 0, 133, 100}));

struct MapCase {
    int windowWidth, windowHeight;
    int windowX, windowY;
    int pictureX, pictureY;
};

class MapBack : public testing::TestWithParam<MapCase> {};

TEST_P(MapBack, GivesThePixelShownOrTheNearestEdge) {
    const MapCase c = GetParam();
    const sdl::PictureView view = sdl::fitLargest(c.windowWidth, c.windowHeight);
    EXPECT_EQ(sdl::pictureColumn(view, c.windowX), c.pictureX);
    EXPECT_EQ(sdl::pictureRow(view, c.windowY), c.pictureY);
}

// In 1000x600 the picture is 800 wide from column 100, a scale of 1.25, so (350 - 100) / 1.25 is
// column 200. Points in a bar or outside the window are clamped to 0, 639 or 479.
INSTANTIATE_TEST_SUITE_P(Points, MapBack,
                         testing::Values(MapCase{640, 480, 0, 0, 0, 0}, MapCase{640, 480, 639, 479, 639, 479},
                                         MapCase{1280, 960, 21, 41, 10, 20}, MapCase{1280, 960, 1279, 959, 639, 479},
                                         MapCase{1000, 600, 10, 300, 0, 240},     // left bar
                                         MapCase{1000, 600, 995, 599, 639, 479},  // right bar, bottom edge
                                         MapCase{1000, 600, 350, 125, 200, 100},
                                         MapCase{640, 800, 300, 50, 300, 0},     // top bar
                                         MapCase{640, 800, 300, 790, 300, 479},  // bottom bar
                                         MapCase{1280, 960, -40, 5000, 0, 479}   // outside the window
                                         ));

struct ScaleCase {
    int areaWidth, areaHeight, scale;
};

class WholeScale : public testing::TestWithParam<ScaleCase> {};

TEST_P(WholeScale, IsTheLargestThatFitsButAtLeastOne) {
    const ScaleCase c = GetParam();
    EXPECT_EQ(sdl::wholeScaleFitting(c.areaWidth, c.areaHeight), c.scale);
}

// The tighter side decides: 1919x1440 allows 2 across and 3 down, so 2. 600x400 holds no whole
// picture and still gives 1.
INSTANTIATE_TEST_SUITE_P(Desktops, WholeScale,
                         testing::Values(ScaleCase{1600, 1200, 2}, ScaleCase{1919, 1440, 2}, ScaleCase{1920, 1440, 3},
                                         ScaleCase{1920, 1053, 2}, ScaleCase{1279, 2000, 1}, ScaleCase{800, 600, 1},
                                         ScaleCase{600, 400, 1}, ScaleCase{3840, 2160, 4}));

}  // namespace
