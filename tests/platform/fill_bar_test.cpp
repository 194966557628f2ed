// Filled bars: patterns aligned to the screen, 0 bits painting black, corners in any order, clipping.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "machine_recorder.h"
#include "platform/surface.h"

namespace {

using platform::FillPattern;

// Draws bars and reads the surface back pixel by pixel, or compares two whole pictures, against a
// rule worked out from screen coordinates. The picture, the fill and the drawing colour belong to
// the surface and not to a test, so each test starts from resetSurface. A test then sets the fill,
// draws with fillBar and looks inside and outside the bar. The parameterised suites hold tables of
// patterns, corner orders and clipped bars that run through one test body each.
constexpr FillPattern Solid{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

class FillBarTest : public ::testing::Test {
protected:
    void SetUp() override { platform::resetSurface(); }
};

TEST_F(FillBarTest, StartsBlackWithWhiteDrawingColourAndSolidWhiteFill) {
    platform::fillBar(0, 0, 639, 479);
    // A grid of 69 rows by 128 columns stands in for all 307200 pixels; the steps 7 and 5 share no
    // factor with each other.
    for (int y = 0; y < 480; y += 7) {
        for (int x = 0; x < 640; x += 5) {
            ASSERT_EQ(platform::pixelAt(x, y), 15) << x << "," << y;
        }
    }
    EXPECT_EQ(platform::currentDrawColour(), 15);
    // The bar has just painted everything 15, so a 0 after this reset shows that the picture was
    // cleared and did not merely start black.
    platform::resetSurface();
    EXPECT_EQ(platform::pixelAt(320, 240), 0);
}

TEST_F(FillBarTest, SolidBarCoversItsRectangleAndNothingElse) {
    platform::setFill(Solid, 4);
    // Both corners belong to the bar: columns 10 to 13 and rows 20 to 22 make 4 by 3 pixels.
    platform::fillBar(10, 20, 13, 22);
    // The window reaches at least five pixels past the bar on each side, so a bar one row or
    // column too large fails.
    for (int y = 15; y < 28; ++y) {
        for (int x = 5; x < 20; ++x) {
            const bool inside = x >= 10 && x <= 13 && y >= 20 && y <= 22;
            ASSERT_EQ(platform::pixelAt(x, y), inside ? 4 : 0) << x << "," << y;
        }
    }
}

struct PatternCase {
    const char* name;
    // One byte for each screen row y % 8, with 0x80 as the leftmost column. In the diagonal, row 1
    // holds 0x40, so the colour shows where x % 8 is 1.
    FillPattern pattern;
    // Takes screen coordinates, not offsets from the corner of the bar.
    std::function<bool(int x, int y)> set;  // where the fill colour shows
};

// GoogleTest finds this through the namespace of PatternCase and prints the name instead of the
// raw bytes of the case.
void PrintTo(const PatternCase& c, std::ostream* os) { *os << c.name; }

class PatternTest : public ::testing::TestWithParam<PatternCase> {
protected:
    void SetUp() override { platform::resetSurface(); }
};

TEST_P(PatternTest, BitsFollowScreenRowsAndColumnsAndZeroBitsPaintBlack) {
    const PatternCase& c = GetParam();
    // A background that a 0 bit must overwrite.
    platform::setFill(Solid, 9);
    platform::fillBar(0, 0, 60, 60);
    // Inside the bar only 12 and 0 may remain; a 9 left there means that a 0 bit was skipped
    // instead of painted black.
    platform::setFill(c.pattern, 12);
    // An odd corner, so that alignment to the bar instead of the screen would show.
    platform::fillBar(3, 5, 42, 37);
    // The bar is 40 by 33 pixels, so the pattern repeats in both directions. For the diagonal,
    // (3,5) must be black because 3 and 5 differ; a pattern started at the corner of the bar would
    // colour it.
    for (int y = 5; y <= 37; ++y) {
        for (int x = 3; x <= 42; ++x) {
            ASSERT_EQ(platform::pixelAt(x, y), c.set(x, y) ? 12 : 0) << c.name << " at " << x << "," << y;
        }
    }
    // The background reaches 60, so the pixels just left, right and below the bar must still be 9.
    EXPECT_EQ(platform::pixelAt(2, 5), 9);
    EXPECT_EQ(platform::pixelAt(43, 37), 9);
    EXPECT_EQ(platform::pixelAt(3, 38), 9);
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, PatternTest,
    ::testing::Values(
        PatternCase{"diagonal", {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01}, [](int x, int y) { return x % 8 == y % 8; }},
        PatternCase{"halftone", {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}, [](int x, int y) { return (x + y) % 2 == 0; }},
        PatternCase{"top row", {0xFF, 0, 0, 0, 0, 0, 0, 0}, [](int, int y) { return y % 8 == 0; }},
        PatternCase{"left column", {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80}, [](int x, int) { return x % 8 == 0; }},
        PatternCase{"right column", {0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01}, [](int x, int) { return x % 8 == 7; }},
        PatternCase{"empty", {0, 0, 0, 0, 0, 0, 0, 0}, [](int, int) { return false; }}),
    [](const ::testing::TestParamInfo<PatternCase>& info) {
        // GoogleTest allows no spaces in test names, so a copy of the name is changed: "top row"
        // becomes "top_row".
        std::string name = info.param.name;
        for (char& ch : name) {
            if (ch == ' ') {
                ch = '_';
            }
        }
        return name;
    });

// The corners are kept as given, so x1 may be greater than x2 and y1 greater than y2.
struct Corners {
    int x1, y1, x2, y2;
};

void PrintTo(const Corners& c, std::ostream* os) {
    *os << "(" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2 << ")";
}

class CornerOrderTest : public ::testing::TestWithParam<Corners> {};

TEST_P(CornerOrderTest, FillsTheSameRectangleAsTopLeftFirst) {
    // A halftone also shows a shift by a single pixel, which a solid fill would hide.
    const FillPattern halftone{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
    platform::resetSurface();
    platform::setFill(halftone, 14);
    platform::fillBar(100, 200, 130, 211);
    // This must be a copy taken before the next reset, since both bars are drawn on the same
    // surface.
    const auto expected = machinetest::pictureNow();
    platform::resetSurface();
    platform::setFill(halftone, 14);
    const Corners c = GetParam();
    platform::fillBar(c.x1, c.y1, c.x2, c.y2);
    EXPECT_TRUE(machinetest::pictureNow() == expected);
}

// All four name the same 31 by 12 rectangle; the first repeats the reference itself.
INSTANTIATE_TEST_SUITE_P(Orders, CornerOrderTest,
                         ::testing::Values(Corners{100, 200, 130, 211}, Corners{130, 211, 100, 200},
                                           Corners{130, 200, 100, 211}, Corners{100, 211, 130, 200}));

// A bar that lies wholly off the surface has {1, 1, 0, 0} as its visible part, which no pixel can
// satisfy.
struct ClipCase {
    Corners bar;
    Corners visible;  // the part on the surface
};

void PrintTo(const ClipCase& c, std::ostream* os) { PrintTo(c.bar, os); }

class BarClipTest : public ::testing::TestWithParam<ClipCase> {};

TEST_P(BarClipTest, OnlyThePartOnTheSurfaceIsFilled) {
    platform::resetSurface();
    platform::setFill(Solid, 5);
    const ClipCase c = GetParam();
    platform::fillBar(c.bar.x1, c.bar.y1, c.bar.x2, c.bar.y2);
    // The whole surface is checked, so a clipped column that wrapped round into another row would
    // be found.
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            const bool inside = x >= c.visible.x1 && x <= c.visible.x2 && y >= c.visible.y1 && y <= c.visible.y2;
            ASSERT_EQ(platform::pixelAt(x, y), inside ? 5 : 0) << x << "," << y;
        }
    }
}

// The fourth bar has its x corners reversed and lies right of the surface, the last lies above it;
// neither may paint a pixel.
INSTANTIATE_TEST_SUITE_P(Edges, BarClipTest,
                         ::testing::Values(ClipCase{{-5, -7, 3, 2}, {0, 0, 3, 2}},
                                           ClipCase{{630, 470, 700, 500}, {630, 470, 639, 479}},
                                           ClipCase{{-100, 100, 800, 101}, {0, 100, 639, 101}},
                                           ClipCase{{700, 10, 650, 20}, {1, 1, 0, 0}},
                                           ClipCase{{10, -30, 20, -1}, {1, 1, 0, 0}}));

TEST_F(FillBarTest, ClearingBlackensEverythingButKeepsTheSettings) {
    platform::setFill(Solid, 6);
    platform::setDrawColour(3);
    platform::fillBar(0, 0, 639, 479);
    platform::clearSurface();
    EXPECT_EQ(platform::pixelAt(0, 0), 0);
    EXPECT_EQ(platform::pixelAt(639, 479), 0);
    EXPECT_EQ(platform::currentDrawColour(), 3);
    // No setFill comes between the clearing and this one-pixel bar, so a 6 here shows that the
    // fill survived.
    platform::fillBar(1, 1, 1, 1);
    EXPECT_EQ(platform::pixelAt(1, 1), 6);
}

TEST_F(FillBarTest, GenerationGrowsWithEveryChangeOfThePicture) {
    // Each step is compared with the number read before it and only has to be greater, so one call
    // may add more than one.
    const std::uint64_t start = platform::surfaceGeneration();
    platform::fillBar(5, 5, 6, 6);
    const std::uint64_t afterBar = platform::surfaceGeneration();
    EXPECT_GT(afterBar, start);
    platform::setDrawColour(2);
    platform::drawLine(0, 0, 3, 0);
    EXPECT_GT(platform::surfaceGeneration(), afterBar);
    const std::uint64_t afterLine = platform::surfaceGeneration();
    platform::clearSurface();
    EXPECT_GT(platform::surfaceGeneration(), afterLine);
}

TEST_F(FillBarTest, SurfaceLimitsAreTheLastColumnAndRow) {
    EXPECT_EQ(platform::surfaceMaxX(), 639);
    EXPECT_EQ(platform::surfaceMaxY(), 479);
    // Outside the surface the answer is -1, which cannot be mistaken for black, 0.
    EXPECT_EQ(platform::pixelAt(640, 0), -1);
    EXPECT_EQ(platform::pixelAt(0, -1), -1);
}

}  // namespace
