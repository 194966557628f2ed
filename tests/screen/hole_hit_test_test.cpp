// Which hole a position falls on: hit boxes one pixel wider than the squares, lowest number first;
// the rectangle test every click goes through; and the mouse reading the game keeps.
#include <gtest/gtest.h>

#include <string>

#include "rules/game_state.h"
#include "screen/drawing.h"
#include "screen/layout.h"
#include "screen_test_support.h"

using namespace screentest;

namespace {

struct HitCase {
    const char* what;
    int mouseX;
    int mouseY;
    // 0 when the position falls on no hole.
    std::int16_t hole;
};

// Hole 9 at (100,100); holes 30 and 31 overlap (31 is also nearer the far side);
// hole 40 touches the left edge; hole 41 lies beyond the left edge.
Board hitBoard() {
    // Hole 31 is listed before 30 so that the order of the list cannot be mistaken for the order
    // of the numbers. Their boxes share the columns 309..315.
    return boardWith({{9, 100, 100}, {31, 300, 100}, {30, 310, 100}, {40, 0, 300}, {41, -20, 400}});
}

// A box runs from one pixel before the hole's corner to 15 after it, both included. Hole 9 at 100
// answers from 99 to 115, while 98 and 116 miss. Hole 40 at x 0 therefore reaches -1, and hole 41
// at x -20 ends at -5, so the screen's first column misses it.
const HitCase HitCases[] = {
    {"square_middle", 107, 107, 9},
    {"row_above_square", 107, 99, 9},
    {"last_box_row", 107, 115, 9},
    {"two_rows_above", 107, 98, 0},
    {"row_below_box", 107, 116, 0},
    {"column_left_of_square", 99, 107, 9},
    {"last_box_column", 115, 107, 9},
    {"two_columns_left", 98, 107, 0},
    {"column_right_of_box", 116, 107, 0},
    {"box_corners", 99, 99, 9},
    {"far_box_corner", 115, 115, 9},
    {"overlap_lower_number_wins", 312, 107, 30},
    {"only_the_higher_number", 302, 107, 31},
    {"only_the_other", 323, 107, 30},
    {"left_edge_hole", 0, 307, 40},
    {"left_of_the_screen_still_in_the_box", -1, 307, 40},
    {"left_of_the_box", -2, 307, 0},
    {"beyond_left_edge", 0, 407, 0},
    {"nowhere", 500, 20, 0},
};

class HoleAtTest : public testing::TestWithParam<HitCase> {};

TEST_P(HoleAtTest, AnswersTheLowestHoleWhoseBoxHoldsThePosition) {
    const HitCase c = GetParam();
    EXPECT_EQ(holeAt(hitBoard(), c.mouseX, c.mouseY), c.hole);
}

INSTANTIATE_TEST_SUITE_P(Positions, HoleAtTest, testing::ValuesIn(HitCases),
                         [](const testing::TestParamInfo<HitCase>& info) { return std::string(info.param.what); });

// A board click reads the mouse once and tests where it stands, whatever the buttons.
TEST(HoleAt, AnswersTheHoleUnderAReadingWhateverItsButtons) {
    // 0 is no button and 3 is left and right together; with 0 the script has no "down" line at
    // all.
    for (int buttons : {0, 1, 2, 3}) {
        GameState game{};
        game.board = hitBoard();
        std::string script = "move 107 107\n";
        if (buttons != 0) script += "down " + std::to_string(buttons) + "\n";
        // The mouse has to be read while the script is running; holeAt afterwards needs only the
        // stored position.
        onScreen(script, [&] { readMouseIntoGame(game); });
        EXPECT_EQ(holeAt(game.board, game.mouseX, game.mouseY), 9) << buttons;
        EXPECT_EQ(game.mouseButtons, buttons);
    }
}

TEST(HoleAt, HolesSharingOnePlaceGiveTheFirstOfThem) {
    Board board{};
    // The loop also places element 0, yet the answer is 1: that element is no hole, as 0 is the
    // answer for none.
    for (Hole& h : board) h.x = h.y = 50;
    EXPECT_EQ(holeAt(board, 57, 57), 1);
    // With hole 1 moved away the next number must answer, so the search goes on past a hole that
    // does not match.
    board[1].x = 400;
    EXPECT_EQ(holeAt(board, 57, 57), 2);
}

TEST(ReadMouseIntoGame, CopiesPositionAndButtonsIntoTheGame) {
    GameState game{};
    // The last pixel of the screen, so a position cut short or held back from the edge would show.
    onScreen("move 639 479\ndown 3\n", [&] { readMouseIntoGame(game); });
    EXPECT_EQ(game.mouseX, 639);
    EXPECT_EQ(game.mouseY, 479);
    EXPECT_EQ(game.mouseButtons, 3);
}

struct ContainsCase {
    const char* what;
    ScreenRect area;
    int x;
    int y;
    bool inside;
};

// Areas are given as left, top, right, bottom. In the upside-down one x would have to be at least
// 30 and at most 10, which no position satisfies, so it is simply empty.
const ContainsCase ContainsCases[] = {
    {"top_left_corner", {10, 20, 30, 40}, 10, 20, true},
    {"bottom_right_corner", {10, 20, 30, 40}, 30, 40, true},
    {"left_of_it", {10, 20, 30, 40}, 9, 25, false},
    {"right_of_it", {10, 20, 30, 40}, 31, 25, false},
    {"above_it", {10, 20, 30, 40}, 15, 19, false},
    {"below_it", {10, 20, 30, 40}, 15, 41, false},
    {"one_pixel_area", {5, 5, 5, 5}, 5, 5, true},
    {"beside_one_pixel_area", {5, 5, 5, 5}, 6, 5, false},
    {"area_reaching_left_of_the_screen", {-1, -1, 15, 15}, 0, 0, true},
    {"upside_down_area_holds_nothing", {30, 40, 10, 20}, 20, 30, false},
};

class ContainsTest : public testing::TestWithParam<ContainsCase> {};

TEST_P(ContainsTest, IncludesBothEdges) {
    const ContainsCase c = GetParam();
    EXPECT_EQ(contains(c.area, c.x, c.y), c.inside);
}

INSTANTIATE_TEST_SUITE_P(Positions, ContainsTest, testing::ValuesIn(ContainsCases),
                         [](const testing::TestParamInfo<ContainsCase>& info) { return std::string(info.param.what); });

}  // namespace
