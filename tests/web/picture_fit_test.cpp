// The picture fills the page with its aspect kept, sharp on the screen's own pixels, and page points
// map back into 640x480.
#include "platform/web/picture_fit.h"

#include "platform/picture_fit.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct FitCase {
    double areaWidth;
    double areaHeight;
    double ratio;  // devicePixelRatio
    double left;   // the expected place, in screen pixels
    double top;
    double width;
    double height;
};

class FitPicture : public testing::TestWithParam<FitCase> {};

TEST_P(FitPicture, KeepsTheAspectFitsAndLiesOnWholeScreenPixels) {
    const FitCase& c = GetParam();
    const web::CssBox box = web::fitWholePixelsOrLargest(c.areaWidth, c.areaHeight, c.ratio);
    const double ratio = c.ratio > 0 ? c.ratio : 1;
    EXPECT_DOUBLE_EQ(box.left * ratio, c.left);
    EXPECT_DOUBLE_EQ(box.top * ratio, c.top);
    EXPECT_DOUBLE_EQ(box.width * ratio, c.width);
    EXPECT_DOUBLE_EQ(box.height * ratio, c.height);
    EXPECT_LE(box.left + box.width, std::max(0.0, c.areaWidth) + 1e-9);
    EXPECT_LE(box.top + box.height, std::max(0.0, c.areaHeight) + 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Areas, FitPicture,
    testing::Values(
        // Whole pixels: exactly, with a border, and on a phone held sideways (915 x 412 at 2.625).
        FitCase{640, 480, 1, 0, 0, 640, 480}, FitCase{1280, 960, 1, 0, 0, 1280, 960},
        FitCase{1920, 1000, 1, 320, 20, 1280, 960}, FitCase{915, 412, 2.625, 560, 60, 1280, 960},
        FitCase{1024, 724, 2, 64, 4, 1920, 1440},
        // The largest fit where whole pixels would leave too much unused: a desktop window, a
        // phone held upright (412 x 800 at 2.625), a tall narrow area.
        FitCase{1000, 800, 1, 0, 25, 1000, 750}, FitCase{412, 800, 2.625, 0, 645, 1081, 810},
        FitCase{800, 1200, 1, 0, 300, 800, 600},
        // Smaller than one picture pixel a screen pixel: the largest fit still.
        FitCase{320, 480, 1, 0, 120, 320, 240},
        // Nothing to show, and a ratio the browser failed to give taken as 1.
        FitCase{0, 480, 1, 0, 240, 0, 0}, FitCase{-20, 300, 1, 0, 150, 0, 0}, FitCase{1280, 960, 0, 0, 0, 1280, 960}));

TEST(FitPicture, TheWholePixelScaleIsTakenFromEightyFivePerCentOfTheLargest) {
    // 750 x 562 allows a scale of 1.171 (85% of it is 0.995): one screen pixel per picture pixel.
    EXPECT_DOUBLE_EQ(web::fitWholePixelsOrLargest(750, 562, 1).width, 640);
    // 755 x 566 allows 1.179 (85% of it is 1.002): the largest fit instead.
    EXPECT_DOUBLE_EQ(web::fitWholePixelsOrLargest(755, 566, 1).width, 754);
}

struct ZoomCase {
    double areaWidth;
    double areaHeight;
    double ratio;
    int zoom;
    double left;  // the expected place, in screen pixels
    double top;
    double width;
    double height;
};

class ZoomedPicture : public testing::TestWithParam<ZoomCase> {};

TEST_P(ZoomedPicture, TakesTheChosenWholeMultipleWhateverTheArea) {
    const ZoomCase& c = GetParam();
    const web::CssBox box = web::zoomedPicture(c.areaWidth, c.areaHeight, c.ratio, c.zoom);
    EXPECT_DOUBLE_EQ(box.left * c.ratio, c.left);
    EXPECT_DOUBLE_EQ(box.top * c.ratio, c.top);
    EXPECT_DOUBLE_EQ(box.width * c.ratio, c.width);
    EXPECT_DOUBLE_EQ(box.height * c.ratio, c.height);
}

INSTANTIATE_TEST_SUITE_P(
    Zooms, ZoomedPicture,
    testing::Values(
        // Larger than the area: from its top left edge, to be scrolled.
        ZoomCase{1024, 724, 1, 3, 0, 0, 1920, 1440}, ZoomCase{412, 800, 2.625, 2, 0, 570, 1280, 960},
        // Where it is smaller, centred on whole screen pixels, never the fit's larger scale.
        ZoomCase{1920, 1000, 1, 2, 320, 20, 1280, 960}, ZoomCase{3000, 2000, 1, 2, 860, 520, 1280, 960},
        // One or less is one.
        ZoomCase{1024, 724, 1, 0, 192, 122, 640, 480}));

struct CoordinateCase {
    double offset;
    double extent;
    int size;
    int expected;
};

class PictureCoordinate : public testing::TestWithParam<CoordinateCase> {};

TEST_P(PictureCoordinate, MapsBackAndClampsToTheEdges) {
    const CoordinateCase& c = GetParam();
    EXPECT_EQ(platform::pictureCoordinate(c.offset, c.extent, c.size), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Points, PictureCoordinate,
    testing::Values(CoordinateCase{0, 640, 640, 0}, CoordinateCase{639.5, 640, 640, 639},
                    CoordinateCase{1279, 1280, 640, 639}, CoordinateCase{1, 1280, 640, 0},
                    CoordinateCase{2, 1280, 640, 1}, CoordinateCase{500, 1000, 480, 240},
                    CoordinateCase{-30, 1000, 480, 0}, CoordinateCase{5000, 1000, 480, 479},
                    CoordinateCase{1000, 1000, 480, 479}, CoordinateCase{50, 0, 640, 0}));

}  // namespace
