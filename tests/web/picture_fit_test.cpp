// The picture fills the page with its aspect kept, and page points map back into 640x480.
#include "platform/web/picture_fit.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct FitCase {
    double areaWidth;
    double areaHeight;
    double width;
    double height;
};

class FitPicture : public testing::TestWithParam<FitCase> {};

TEST_P(FitPicture, KeepsTheAspectAndFits) {
    const FitCase& c = GetParam();
    const web::CssSize size = web::fitPicture(c.areaWidth, c.areaHeight);
    EXPECT_EQ(size.width, c.width);
    EXPECT_EQ(size.height, c.height);
    EXPECT_LE(size.width, std::max(0.0, c.areaWidth));
    EXPECT_LE(size.height, std::max(0.0, c.areaHeight));
}

INSTANTIATE_TEST_SUITE_P(Areas, FitPicture,
                         testing::Values(FitCase{640, 480, 640, 480}, FitCase{1280, 960, 1280, 960},
                                         FitCase{1920, 1000, 1333, 1000}, FitCase{800, 1200, 800, 600},
                                         FitCase{320, 480, 320, 240}, FitCase{0, 480, 0, 0},
                                         FitCase{-20, 300, 0, 0}));

struct CoordinateCase {
    double offset;
    double extent;
    int size;
    int expected;
};

class PictureCoordinate : public testing::TestWithParam<CoordinateCase> {};

TEST_P(PictureCoordinate, MapsBackAndClampsToTheEdges) {
    const CoordinateCase& c = GetParam();
    EXPECT_EQ(web::pictureCoordinate(c.offset, c.extent, c.size), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Points, PictureCoordinate,
    testing::Values(CoordinateCase{0, 640, 640, 0}, CoordinateCase{639.5, 640, 640, 639},
                    CoordinateCase{1279, 1280, 640, 639}, CoordinateCase{1, 1280, 640, 0},
                    CoordinateCase{2, 1280, 640, 1}, CoordinateCase{500, 1000, 480, 240},
                    CoordinateCase{-30, 1000, 480, 0}, CoordinateCase{5000, 1000, 480, 479},
                    CoordinateCase{1000, 1000, 480, 479}, CoordinateCase{50, 0, 640, 0}));

}  // namespace
