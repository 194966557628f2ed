// The squares of the holes, the selection ring and the hole outline.
#include <gtest/gtest.h>

#include "platform/headless/headless.h"
#include "platform/surface.h"
#include "screen/drawing.h"
#include "screen/layout.h"
#include "screen_test_support.h"

using namespace screentest;

namespace {

// Both corners are included, so a square is 15 pixels wide: a hole at 200 covers 200 to 214.
Area squareOf(const Board& board, int hole) {
    const Hole& h = board[hole];
    return {h.x, h.y, h.x + 14, h.y + 14};
}

// Every hole on an 11 by 11 grid, 25 pixels apart, each with its own occupant.
Board fullBoard() {
    Board board{};
    for (int i = 1; i <= HoleCount; ++i) {
        // Hole numbers start at 1, hence i - 1: hole 1 is at (40, 40), hole 12 starts the second
        // row at (40, 65). Squares of 15 pixels every 25 leave gaps of 10, so the pixel next to a
        // square belongs to no other hole.
        board[i].x = static_cast<std::int16_t>(40 + 25 * ((i - 1) % 11));
        board[i].y = static_cast<std::int16_t>(40 + 25 * ((i - 1) / 11));
        board[i].occupant = static_cast<std::int16_t>(i % 8 - 1);  // -1, 0 and 1..6
    }
    return board;
}

// An occupant from 1 up is its own colour number; -1 and 0 both give black.
int expectedColour(std::int16_t occupant) { return occupant >= 1 ? int{occupant} : int{Black}; }

TEST(Pieces, EverySquareTakesItsOccupantsColourEmptyAndZeroBlack) {
    const Board board = fullBoard();
    onScreen([&] {
        // On a yellow ground a black square shows only if it was really painted, and yellow is no
        // occupant's colour.
        platform::setFill(SolidPattern, Yellow);
        platform::fillBar(0, 0, 639, 479);
        drawPieces(board);
    });
    for (int i = 1; i <= HoleCount; ++i) {
        EXPECT_EQ(coloursIn(squareOf(board, i)), std::set<int>{expectedColour(board[i].occupant)}) << i;
        const Hole& h = board[i];
        // One probe just outside each side catches a square drawn a pixel too large.
        EXPECT_EQ(px(h.x - 1, h.y + 7), Yellow) << i;
        EXPECT_EQ(px(h.x + 15, h.y + 7), Yellow) << i;
        EXPECT_EQ(px(h.x + 7, h.y - 1), Yellow) << i;
        EXPECT_EQ(px(h.x + 7, h.y + 15), Yellow) << i;
    }
}

// The same outlines are drawn with and without the pieces, and the two pictures may differ only
// inside the three squares.
TEST(Pieces, BranchFourIsRedAndTheOutlineStaysUntouched) {
    const Board board = boardWith({{10, 200, 200, 4}, {11, 260, 200, EmptyHole}, {12, 320, 200, 0}});
    const Area around{180, 180, 360, 240};
    onScreen([&] {
        for (int i : {10, 11, 12}) drawHoleOutline(board, static_cast<std::int16_t>(i));
    });
    const Pixels outlines = grab(around);
    onScreen([&] {
        for (int i : {10, 11, 12}) drawHoleOutline(board, static_cast<std::int16_t>(i));
        drawPieces(board);
    });
    EXPECT_EQ(coloursIn(squareOf(board, 10)), std::set<int>{Red});
    EXPECT_EQ(coloursIn(squareOf(board, 11)), std::set<int>{Black});
    EXPECT_EQ(coloursIn(squareOf(board, 12)), std::set<int>{Black});
    const Pixels painted = grab(around);
    std::size_t i = 0;
    for (int y = around.y1; y <= around.y2; ++y) {
        // i advances with x, row by row, so both pictures are compared at the same pixel.
        for (int x = around.x1; x <= around.x2; ++x, ++i) {
            const bool inSquare = y >= 200 && y <= 214 && ((x >= 200 && x <= 214) || (x >= 260 && x <= 274) ||
                                                           (x >= 320 && x <= 334));
            if (!inSquare) {
                ASSERT_EQ(painted[i], outlines[i]) << x << "," << y;
            }
        }
    }
    // The outline's centre is (207, 208) and its radius 13, so row 195 is its top. Without this
    // check, outlines that drew nothing would also compare equal.
    EXPECT_EQ(px(207, 208 - 13), White) << "the outline is there to be kept";
}

TEST(Pieces, LeaveTheFillInTheLastHolesColourAndKeepThePen) {
    Board board = fullBoard();
    // fullBoard gives hole 121 the occupant 121 % 8 - 1 = 0, whose black could not be told from an
    // untouched screen.
    board[121].occupant = 5;
    onScreen([&] {
        platform::setDrawColour(LightGreen);
        drawPieces(board);
        // The bar and the line set no colour of their own, so they show the fill and the pen that
        // drawPieces left. Both stay clear of the grid, which starts at 40.
        platform::fillBar(0, 0, 9, 9);
        platform::drawLine(0, 20, 9, 20);
    });
    EXPECT_EQ(coloursIn({0, 0, 9, 9}), std::set<int>{Magenta});
    EXPECT_EQ(coloursIn({0, 20, 9, 20}), std::set<int>{LightGreen});
}

TEST(TwoHoles, PaintsOnlyThoseTwoTheSecondLast) {
    // Holes 20 and 21 overlap, so the order shows; hole 22 is not asked for.
    const Board board = boardWith({{20, 100, 100, 2}, {21, 108, 100, 6}, {22, 200, 100, 3}});
    // The squares share columns 108 to 114. Hole 21 is painted last here and takes them; in the
    // swapped call below hole 20 does, and green reaches 114.
    onScreen([&] { redrawTwoHoles(board, 20, 21); });
    EXPECT_EQ(coloursIn({100, 100, 107, 114}), std::set<int>{Green});
    EXPECT_EQ(coloursIn({108, 100, 122, 114}), std::set<int>{Brown});
    EXPECT_EQ(coloursIn(squareOf(board, 22)), std::set<int>{Black});
    onScreen([&] {
        redrawTwoHoles(board, 21, 20);
        platform::fillBar(0, 0, 9, 9);
    });
    EXPECT_EQ(coloursIn({100, 100, 114, 114}), std::set<int>{Green});
    EXPECT_EQ(coloursIn({115, 100, 122, 114}), std::set<int>{Brown});
    // The fill is left in the colour of the hole painted last, here hole 20.
    EXPECT_EQ(coloursIn({0, 0, 9, 9}), std::set<int>{Green});
}

struct BadPair {
    std::int16_t a;
    std::int16_t b;
    bool holeFivePainted;
};

class TwoHolesOutsideTheBoard : public testing::TestWithParam<BadPair> {};

// A number outside 1 to 121 is skipped without stopping its partner, whichever of the two comes
// first.
TEST_P(TwoHolesOutsideTheBoard, OnlyRealHolesArePainted) {
    const BadPair p = GetParam();
    const Board board = boardWith({{5, 100, 100, 4}});
    onScreen([&] {
        platform::setFill(SolidPattern, Yellow);
        platform::fillBar(0, 0, 639, 479);
        redrawTwoHoles(board, p.a, p.b);
    });
    // Hole 5 starts at row 100, so a mark above it could only come from the number that is no
    // hole.
    EXPECT_EQ(coloursIn({0, 0, 639, 99}), std::set<int>{Yellow});
    EXPECT_EQ(coloursIn(squareOf(board, 5)), std::set<int>{p.holeFivePainted ? Red : Yellow});
}

// 0 and 122 sit just outside the range; -32768 and 32767 are the ends of int16_t.
INSTANTIATE_TEST_SUITE_P(Numbers, TwoHolesOutsideTheBoard,
                         testing::Values(BadPair{0, 5, true}, BadPair{5, 122, true}, BadPair{-1, 0, false},
                                         BadPair{122, -32768, false}, BadPair{32767, 5, true}));

// One row for each drawing function, so that the ring and the outline go through the same tests
// with their own radius and colour.
struct Circle {
    const char* name;
    void (*draw)(const Board&, std::int16_t);
    int radius;
    int colour;
};

const Circle Circles[] = {
    {"selection_ring", drawSelectionRing, 18, Red},
    {"hole_outline", drawHoleOutline, 13, White},
};

class CircleTest : public testing::TestWithParam<Circle> {};

TEST_P(CircleTest, CentredOneRowBelowTheSquaresMiddle) {
    const Circle c = GetParam();
    const Board board = boardWith({{60, 300, 200}});
    // The square runs from (300, 200) to (314, 214) and its middle is (307, 207); the circle's
    // centre is one row lower.
    const int cx = 307, cy = 208;
    onScreen([&] { c.draw(board, 60); });
    EXPECT_EQ(px(cx, cy - c.radius), c.colour);
    EXPECT_EQ(px(cx, cy + c.radius), c.colour);
    EXPECT_EQ(px(cx - c.radius, cy), c.colour);
    EXPECT_EQ(px(cx + c.radius, cy), c.colour);
    // Black just outside and just inside the coloured pixel means the line is one pixel thick
    // there.
    EXPECT_EQ(px(cx, cy - c.radius - 1), Black);
    EXPECT_EQ(px(cx, cy + c.radius + 1), Black);
    EXPECT_EQ(px(cx, cy - c.radius + 1), Black);
    EXPECT_EQ(px(cx, cy), Black);
    EXPECT_EQ(coloursIn({cx - c.radius, cy - c.radius, cx + c.radius, cy + c.radius}),
              (std::set<int>{Black, c.colour}));
    // With radius 18 the circle takes rows 190 to 226, and everything above and below must stay
    // black.
    EXPECT_EQ(coloursIn({0, 0, 639, cy - c.radius - 1}), std::set<int>{Black});
    EXPECT_EQ(coloursIn({0, cy + c.radius + 1, 639, 479}), std::set<int>{Black});
}

TEST_P(CircleTest, LeavesItsPenColourAndKeepsTheFill) {
    const Circle c = GetParam();
    const Board board = boardWith({{60, 300, 200}});
    onScreen([&] {
        platform::setFill(SolidPattern, Yellow);
        c.draw(board, 60);
        // The line is drawn with whatever pen the circle left, the bar with the yellow fill set
        // before it.
        platform::drawLine(0, 20, 9, 20);
        platform::fillBar(0, 0, 9, 9);
    });
    EXPECT_EQ(coloursIn({0, 20, 9, 20}), std::set<int>{c.colour});
    EXPECT_EQ(coloursIn({0, 0, 9, 9}), std::set<int>{Yellow});
}

TEST_P(CircleTest, HoleNumbersOutsideTheBoardDrawNothing) {
    const Circle c = GetParam();
    Board board = boardWith({});
    // Slot 0 is moved too, so a circle wrongly drawn for it would fall inside the area searched
    // below.
    for (Hole& h : board) h.x = h.y = 100;
    for (std::int16_t hole : {0, 122, -1}) {
        onScreen([&] { c.draw(board, hole); });
        EXPECT_EQ(coloursIn({0, 0, 300, 300}), std::set<int>{Black}) << hole;
    }
}

INSTANTIATE_TEST_SUITE_P(Each, CircleTest, testing::ValuesIn(Circles),
                         [](const testing::TestParamInfo<Circle>& info) { return std::string(info.param.name); });

TEST(SelectionRing, ErasingDrawsTheSameCircleBlackAndLeavesBlack) {
    const Board board = boardWith({{7, 300, 200}});
    onScreen([&] {
        drawSelectionRing(board, 7);
        eraseSelectionRing(board, 7);
        // Drawn with the pen the erasing left: any colour but black would show up in the
        // full-screen check.
        platform::drawLine(0, 20, 9, 20);
    });
    EXPECT_EQ(coloursIn({0, 0, 639, 479}), std::set<int>{Black});
    // The first run would also pass if neither call drew anything. Over yellow the erased circle
    // must appear in black, at its top (208 - 18 = 190) and right (307 + 18 = 325), with the
    // centre left unfilled.
    onScreen([&] {
        platform::setFill(SolidPattern, Yellow);
        platform::fillBar(0, 0, 639, 479);
        eraseSelectionRing(board, 7);
    });
    EXPECT_EQ(px(307, 190), Black);
    EXPECT_EQ(px(325, 208), Black);
    EXPECT_EQ(px(307, 208), Yellow);
}

}  // namespace
