// Lines and circle outlines: exact small cases, the shape of long ones, clipping at the edges.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "machine_recorder.h"
#include "platform/surface.h"

namespace {

using Pixels = std::set<std::pair<int, int>>;

// Scans the whole surface. As the result is a set, comparing two of them ignores the order in
// which the pixels were painted.
Pixels litPixels(int colour) {
    Pixels lit;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            if (platform::pixelAt(x, y) == colour) {
                lit.insert({x, y});
            }
        }
    }
    return lit;
}

// The surface is reset first, so the pixels of colour 11 are those of this one line.
Pixels lineAlone(int x1, int y1, int x2, int y2) {
    platform::resetSurface();
    platform::setDrawColour(11);
    platform::drawLine(x1, y1, x2, y2);
    return litPixels(11);
}

struct LineCase {
    int x1, y1, x2, y2;
    Pixels expected;
};

// GoogleTest finds this function by its name and the argument's type, and uses it to print the
// case when a test fails.
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << "(" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2 << ")";
}

class ExactLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(ExactLineTest, PaintsExactlyTheseOnePixelSteps) {
    const LineCase& c = GetParam();
    EXPECT_EQ(lineAlone(c.x1, c.y1, c.x2, c.y2), c.expected);
    // The same pixels are expected with the ends swapped, so rounding may not depend on the
    // direction of drawing.
    EXPECT_EQ(lineAlone(c.x2, c.y2, c.x1, c.y1), c.expected) << "drawn the other way round";
}

// The sloped cases pin down the rounding: from 0,0 to 6,2 the ideal y is 0.33 at x = 1 and 0.67 at
// x = 2, so the line steps down between them. The last case is the same line with x and y
// exchanged.
INSTANTIATE_TEST_SUITE_P(
    Lines, ExactLineTest,
    ::testing::Values(LineCase{5, 5, 5, 5, {{5, 5}}},
                      LineCase{2, 3, 6, 3, {{2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}}},
                      LineCase{4, 1, 4, 4, {{4, 1}, {4, 2}, {4, 3}, {4, 4}}},
                      LineCase{1, 1, 4, 4, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}},
                      LineCase{10, 1, 7, 4, {{10, 1}, {9, 2}, {8, 3}, {7, 4}}},
                      LineCase{0, 0, 6, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {6, 2}}},
                      LineCase{0, 0, 2, 6, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 5}, {2, 6}}}));

// One pixel per step along the long axis, never more than half a pixel off the ideal line.
void expectStraight(int x1, int y1, int x2, int y2) {
    const Pixels lit = lineAlone(x1, y1, x2, y2);
    // A failed ASSERT returns from this helper only; the calling test goes on with its next line.
    ASSERT_TRUE(lit.count({x1, y1}) == 1 && lit.count({x2, y2}) == 1) << "ends of " << x1 << "," << y1 << "-" << x2 << "," << y2;
    const bool shallow = std::abs(x2 - x1) >= std::abs(y2 - y1);
    const int steps = shallow ? std::abs(x2 - x1) : std::abs(y2 - y1);
    // Both ends count: 0,0 to 639,479 has 639 steps along x and so 640 pixels. Together with the
    // half-pixel limit below, this rules out gaps and doubled pixels.
    ASSERT_EQ(lit.size(), static_cast<std::size_t>(steps + 1));
    for (const auto& [x, y] : lit) {
        if (shallow) {
            const double ideal = y1 + (y2 - y1) * static_cast<double>(x - x1) / (x2 - x1);
            EXPECT_LE(std::abs(y - ideal), 0.5) << x << "," << y;
        } else {
            const double ideal = x1 + (x2 - x1) * static_cast<double>(y - y1) / (y2 - y1);
            EXPECT_LE(std::abs(x - ideal), 0.5) << x << "," << y;
        }
    }
}

TEST(LineTest, LongLinesInEveryDirectionStayStraight) {
    // The fixed seed makes the generator yield the same numbers on every run, so a failure can be
    // repeated.
    std::mt19937 generator(20240611);
    std::uniform_int_distribution<int> column(0, 639);
    std::uniform_int_distribution<int> row(0, 479);
    for (int i = 0; i < 40; ++i) {
        expectStraight(column(generator), row(generator), column(generator), row(generator));
    }
    expectStraight(0, 0, 639, 479);
    expectStraight(639, 0, 0, 479);
}

TEST(LineTest, UsesTheDrawingColourAndLeavesTheRest) {
    platform::resetSurface();
    platform::setDrawColour(9);
    platform::drawLine(0, 10, 3, 10);
    EXPECT_EQ(platform::pixelAt(0, 10), 9);
    EXPECT_EQ(platform::pixelAt(3, 10), 9);
    EXPECT_EQ(platform::pixelAt(4, 10), 0);
    platform::setDrawColour(0);
    // Colour 0 paints like any other, which is how a line is wiped out; here it also runs from
    // right to left.
    platform::drawLine(3, 10, 0, 10);
    EXPECT_EQ(platform::pixelAt(1, 10), 0);
}

struct ClippedLine {
    int x1, y1, x2, y2;
    Pixels expected;  // what shows of it
};

void PrintTo(const ClippedLine& c, std::ostream* os) {
    *os << "(" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2 << ")";
}

class LineClipTest : public ::testing::TestWithParam<ClippedLine> {};

TEST_P(LineClipTest, OnlyThePartOnTheSurfaceIsDrawn) {
    const ClippedLine& c = GetParam();
    EXPECT_EQ(lineAlone(c.x1, c.y1, c.x2, c.y2), c.expected);
}

// The last argument is the x of the final pixel, not a count: 630, 0, 639 gives ten pixels, ending
// at 639, 9.
Pixels diagonalFrom(int x, int y, int last) {
    Pixels pixels;
    for (int i = 0; x + i <= last; ++i) {
        pixels.insert({x + i, y + i});
    }
    return pixels;
}

Pixels rowFrom(int x, int y, int last) {
    Pixels pixels;
    for (int i = x; i <= last; ++i) {
        pixels.insert({i, y});
    }
    return pixels;
}

// Columns end at 639 and rows at 479. The first three lines cross an edge and keep the pixels they
// would have had unclipped; the last two lie wholly beyond the right and the bottom edge and leave
// nothing.
INSTANTIATE_TEST_SUITE_P(Edges, LineClipTest,
                         ::testing::Values(ClippedLine{600, 100, 649, 100, rowFrom(600, 100, 639)},
                                           ClippedLine{630, 0, 649, 19, diagonalFrom(630, 0, 639)},
                                           ClippedLine{-10, -10, 3, 3, diagonalFrom(0, 0, 3)},
                                           ClippedLine{640, 5, 649, 300, {}},
                                           ClippedLine{0, 480, 639, 490, {}}));

Pixels circleAlone(int cx, int cy, int radius) {
    platform::resetSurface();
    platform::setDrawColour(13);
    platform::drawCircle(cx, cy, radius);
    return litPixels(13);
}

// Turns offsets from the centre into surface positions, so an outline can be written down once
// around 0, 0.
Pixels shifted(const std::vector<std::pair<int, int>>& offsets, int cx, int cy) {
    Pixels pixels;
    for (const auto& [dx, dy] : offsets) {
        pixels.insert({cx + dx, cy + dy});
    }
    return pixels;
}

TEST(CircleTest, SmallRadiiGiveTheseOutlines) {
    EXPECT_EQ(circleAlone(50, 60, 0), shifted({{0, 0}}, 50, 60));
    EXPECT_EQ(circleAlone(50, 60, 1), shifted({{1, 0}, {-1, 0}, {0, 1}, {0, -1}}, 50, 60));
    // The offset 2, 1 lies 2.24 from the centre, within half a pixel of the radius, while 1, 1 at
    // 1.41 does not and is left out.
    EXPECT_EQ(circleAlone(50, 60, 2), shifted({{2, 0}, {-2, 0}, {0, 2}, {0, -2}, {2, 1}, {2, -1}, {-2, 1}, {-2, -1},
                                                {1, 2}, {-1, 2}, {1, -2}, {-1, -2}},
                                               50, 60));
}

TEST(CircleTest, OutlinesAreRoundSymmetricAndClosed) {
    // Even the largest radius, 60, stays on the surface around 300, 240, so clipping cannot
    // disturb the symmetry.
    for (int radius = 3; radius <= 60; radius += 3) {
        const int cx = 300;
        const int cy = 240;
        const Pixels lit = circleAlone(cx, cy, radius);
        ASSERT_FALSE(lit.empty());
        for (const auto& [x, y] : lit) {
            const int dx = x - cx;
            const int dy = y - cy;
            EXPECT_NEAR(std::hypot(dx, dy), radius, 0.5) << "radius " << radius << " at " << dx << "," << dy;
            // Mirrors left to right, top to bottom and across the diagonal. As every lit pixel is
            // tested, these three together demand all eight symmetric positions.
            for (const auto& [mx, my] : {std::pair{-dx, dy}, {dx, -dy}, {dy, dx}}) {
                EXPECT_EQ(lit.count({cx + mx, cy + my}), 1U) << "radius " << radius << " mirror of " << dx << "," << dy;
            }
            int neighbours = 0;
            for (int ny = -1; ny <= 1; ++ny) {
                for (int nx = -1; nx <= 1; ++nx) {
                    // The pixel itself, at offset 0, 0, is not counted as its own neighbour.
                    neighbours += (nx != 0 || ny != 0) && lit.count({x + nx, y + ny}) == 1 ? 1 : 0;
                }
            }
            // The loose end of a broken outline would touch only one other lit pixel.
            EXPECT_GE(neighbours, 2) << "radius " << radius << " broken at " << dx << "," << dy;
        }
        // Two of the four extreme points are enough, because the symmetry checked above implies
        // the others.
        EXPECT_EQ(lit.count({cx + radius, cy}), 1U);
        EXPECT_EQ(lit.count({cx, cy - radius}), 1U);
    }
}

TEST(CircleTest, PartsOffTheSurfaceAreLeftOut) {
    const Pixels corner = circleAlone(0, 0, 10);
    EXPECT_EQ(corner.count({10, 0}), 1U);
    EXPECT_EQ(corner.count({0, 10}), 1U);
    for (const auto& [x, y] : corner) {
        // Catches pixels that wrap round to another row or edge instead of being dropped, since
        // they would lie far from the radius.
        EXPECT_NEAR(std::hypot(x, y), 10, 0.5);
    }
    // The centre is off the surface, but 645 - 8 = 637, so columns 637 to 639 still show a part of
    // the outline.
    const Pixels right = circleAlone(645, 240, 8);
    EXPECT_EQ(right.count({637, 240}), 1U);
    for (const auto& [x, y] : right) {
        EXPECT_GE(x, 637);
    }
    EXPECT_TRUE(circleAlone(-50, -50, 10).empty());
    // A negative radius draws nothing, unlike radius 0, which gives one pixel.
    EXPECT_TRUE(circleAlone(100, 100, -1).empty());
}

}  // namespace
