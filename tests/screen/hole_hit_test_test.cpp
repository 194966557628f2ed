// Which hole the mouse is over: hit boxes one pixel wider than the squares, lowest number first.
#include <gtest/gtest.h>

#include <string>

#include "rules/game_state.h"
#include "screen/drawing.h"
#include "screen_test_support.h"

using namespace screentest;

namespace {

struct HitCase {
    const char* what;
    int mouseX;
    int mouseY;
    std::int16_t hole;
};

// Hole 9 at (100,100); holes 30 and 31 overlap (31 is also nearer the far side);
// hole 40 touches the left edge; hole 41 lies beyond the left edge.
Board hitBoard() {
    return boardWith({{9, 100, 100}, {31, 300, 100}, {30, 310, 100}, {40, 0, 300}, {41, -20, 400}});
}

std::int16_t holeUnder(int x, int y, GameState& game) {
    std::int16_t answer = -99;
    onScreen("move " + std::to_string(x) + " " + std::to_string(y) + "\n", [&] { answer = holeAt(game); });
    return answer;
}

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
    {"beyond_left_edge", 0, 407, 0},
    {"nowhere", 500, 20, 0},
};

class HoleAtTest : public testing::TestWithParam<HitCase> {};

TEST_P(HoleAtTest, AnswersTheLowestHoleWhoseBoxHoldsTheMouse) {
    const HitCase c = GetParam();
    GameState game{};
    game.board = hitBoard();
    EXPECT_EQ(holeUnder(c.mouseX, c.mouseY, game), c.hole);
    EXPECT_EQ(game.mouseX, c.mouseX);
    EXPECT_EQ(game.mouseY, c.mouseY);
}

INSTANTIATE_TEST_SUITE_P(Positions, HoleAtTest, testing::ValuesIn(HitCases),
                         [](const testing::TestParamInfo<HitCase>& info) { return std::string(info.param.what); });

TEST(HoleAt, IgnoresTheButtonsButRecordsThem) {
    for (int buttons : {0, 1, 2, 3}) {
        GameState game{};
        game.board = hitBoard();
        std::int16_t answer = -99;
        std::string script = "move 107 107\n";
        if (buttons != 0) script += "down " + std::to_string(buttons) + "\n";
        onScreen(script, [&] { answer = holeAt(game); });
        EXPECT_EQ(answer, 9) << buttons;
        EXPECT_EQ(game.mouseButtons, buttons);
    }
}

TEST(HoleAt, HolesSharingOnePlaceGiveTheFirstOfThem) {
    GameState game{};
    for (Hole& h : game.board) h.x = h.y = 50;
    EXPECT_EQ(holeUnder(57, 57, game), 1);
    game.board[1].x = 400;
    EXPECT_EQ(holeUnder(57, 57, game), 2);
}

TEST(MouseRead, CopiesPositionAndButtonsIntoTheGame) {
    GameState game{};
    onScreen("move 639 479\ndown 3\n", [&] { mouseRead(game); });
    EXPECT_EQ(game.mouseX, 639);
    EXPECT_EQ(game.mouseY, 479);
    EXPECT_EQ(game.mouseButtons, 3);
}

}  // namespace
