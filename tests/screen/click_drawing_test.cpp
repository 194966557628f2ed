// What a click has done, drawn on the board: the ring moves with the piece, the squares it
// concerns are repainted, and the order of the two shows where they overlap.
#include <gtest/gtest.h>

#include <string>

#include "platform/surface.h"
#include "screen/drawing.h"
#include "screen/layout.h"
#include "screen_test_support.h"

using namespace screentest;

namespace {

// Holes 30 and 31 overlap on purpose: the ring around 30 crosses the square of 31 at (325,208),
// the ring around 31 crosses the square of 30 at (309,208). Hole 32 stands far away.
constexpr std::int16_t A = 30;
constexpr std::int16_t B = 31;
constexpr std::int16_t Far = 32;
constexpr int OnRingOfAInSquareOfB[2] = {325, 208};
constexpr int OnRingOfBInSquareOfA[2] = {309, 208};
constexpr int LeftOfRingOfA[2] = {289, 208};
constexpr int RightOfRingOfB[2] = {345, 208};

struct DrawCase {
    const char* what;
    ClickKind kind;
    bool moved;          // the piece of branch 4 went from A to B
    bool ringBefore;     // the piece in A was selected before the click
    int onRingOfA;       // what each probe shows afterwards
    int onRingOfB;
    int leftOfRingOfA;
    int rightOfRingOfB;
    int farSquare;
};

void PrintTo(const DrawCase& c, std::ostream* os) { *os << c.what; }

const DrawCase DrawCases[] = {
    {"nothing_draws_nothing", ClickKind::Nothing, false, true, Red, Yellow, Red, Yellow, Yellow},
    {"selection_draws_the_ring", ClickKind::Selected, false, false, Red, Yellow, Red, Yellow, Yellow},
    {"deselection_erases_it", ClickKind::Deselected, false, true, Black, Yellow, Black, Yellow, Yellow},
    {"chain_end_erases_it", ClickKind::ChainEnded, false, true, Black, Yellow, Black, Yellow, Yellow},
    // The ring goes first, then the two squares.
    {"move_erases_then_repaints_two_squares", ClickKind::Moved, true, true, Red, Black, Black, Yellow, Yellow},
    // Ring erased, ring drawn, then the two squares over them.
    {"jump_moves_the_ring_then_repaints_two_squares", ClickKind::Jumped, true, true, Red, Black, Black, Red, Yellow},
    // Every square first, then the ring is erased over them.
    {"last_jump_repaints_all_then_erases_the_ring", ClickKind::JumpedAndEnded, true, true, Black, Black, Black, Yellow,
     Magenta},
};

class DrawClickOutcomeTest : public testing::TestWithParam<DrawCase> {};

TEST_P(DrawClickOutcomeTest, DrawsWhatTheClickDidInTheOrderOfTheGame) {
    const DrawCase& c = GetParam();
    Board board = boardWith({{A, 300, 200, 4}, {B, 320, 200, EmptyHole}, {Far, 500, 300, 5}});
    ClickOutcome outcome{c.kind, A, c.moved ? B : A};
    if (c.kind == ClickKind::Nothing) outcome.from = outcome.to = NoHole;
    if (c.moved) movePiece(board, A, B);
    onScreen([&] {
        platform::setFill(SolidPattern, Yellow);
        platform::fillBar(0, 0, 639, 479);
        if (c.ringBefore) drawSelectionRing(board, A);
        drawClickOutcome(board, outcome, DefaultRules);
    });
    EXPECT_EQ(px(OnRingOfAInSquareOfB[0], OnRingOfAInSquareOfB[1]), c.onRingOfA);
    EXPECT_EQ(px(OnRingOfBInSquareOfA[0], OnRingOfBInSquareOfA[1]), c.onRingOfB);
    EXPECT_EQ(px(LeftOfRingOfA[0], LeftOfRingOfA[1]), c.leftOfRingOfA);
    EXPECT_EQ(px(RightOfRingOfB[0], RightOfRingOfB[1]), c.rightOfRingOfB);
    EXPECT_EQ(px(507, 307), c.farSquare);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DrawClickOutcomeTest, testing::ValuesIn(DrawCases),
                         [](const testing::TestParamInfo<DrawCase>& info) { return std::string(info.param.what); });

}  // namespace
