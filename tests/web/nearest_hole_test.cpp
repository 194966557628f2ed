// A tap lifted near a hole goes to its middle; one between holes or off the board stays where it was.
#include "platform/web/nearest_hole.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using platform::Point;

// Three holes in a row 20 pixels apart and one 30 below the middle one: the spacing is 20.
const std::vector<Point> row{{100, 100}, {120, 100}, {140, 100}, {120, 130}};

struct TapCase {
    Point lifted;
    std::optional<Point> expected;
};

class NearestHole : public testing::TestWithParam<TapCase> {};

TEST_P(NearestHole, GoesToAHoleWithinHalfTheSpacing) {
    const TapCase& c = GetParam();
    const std::optional<Point> found = web::nearestHole(c.lifted, row);
    ASSERT_EQ(found.has_value(), c.expected.has_value());
    if (found) {
        EXPECT_EQ(found->x, c.expected->x);
        EXPECT_EQ(found->y, c.expected->y);
    }
}

INSTANTIATE_TEST_SUITE_P(Taps, NearestHole,
                         testing::Values(TapCase{{100, 100}, Point{100, 100}},   // on the middle
                                         TapCase{{108, 94}, Point{100, 100}},    // 10 away: the edge, taken
                                         TapCase{{110, 100}, Point{100, 100}},   // halfway: the lower distance ties, first wins
                                         TapCase{{131, 100}, Point{140, 100}},   // nearer the third
                                         TapCase{{120, 109}, Point{120, 100}},   // 9 from one, 21 from the other
                                         TapCase{{120, 116}, std::nullopt},      // 16 and 14 away: between holes
                                         TapCase{{89, 100}, std::nullopt},       // just off the row's end
                                         TapCase{{400, 400}, std::nullopt}));    // far off the board

TEST(NearestHole, ABoardWithNoSpacingTakesNoTap) {
    const std::vector<Point> unset(121, Point{0, 0});
    EXPECT_FALSE(web::nearestHole({0, 0}, unset).has_value());
    EXPECT_FALSE(web::nearestHole({5, 5}, {}).has_value());
}

}  // namespace
