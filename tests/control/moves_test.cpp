// Steps, single and long jumps, and chains of jumps made with the right button.
#include <gtest/gtest.h>

#include <string>

#include "control/game.h"
#include "opening.h"
#include "platform/headless/headless.h"
#include "scenario.h"

namespace {

using opening::DownLeft;
using scenario::GameFile;
using scenario::holeClick;
using scenario::Picture;

// Plays turns by clicking holes and checks the board in memory, the picture and the turn state
// afterwards. The expected board is made by applying the same moves to a copy of the starting
// position, and expectBoard compares it with both memory and screen. A left click on a legal
// target moves the piece and ends the turn; a right click makes jumps only and leaves the chain
// open until a left click closes it. Tests that need pieces at chosen distances save a prepared
// board and load it, and the others start from a new game.
class Moves : public ::testing::Test {
protected:
    scenario::GameFolder folder;
    opening::Opening o;
    std::string start = scenario::newTwoPlayerGame("Alice", "Bob");

    void SetUp() override { o.check(); }

    // The board in memory holds `expected`, and every square shows its piece.
    static void expectBoard(const GameFile& expected, const Picture& p) {
        // Holes are numbered 1 to 121, so index 0 is left out.
        for (int h = 1; h <= 121; ++h) {
            EXPECT_EQ(game.board[h].occupant, expected.hole(h).occupant) << "hole " << h;
            // Empty holes hold -1 in memory and show colour 0 on the screen.
            const int shown = expected.hole(h).occupant > 0 ? expected.hole(h).occupant : 0;
            EXPECT_EQ(scenario::squareColour(p, expected, h), shown) << "hole " << h;
        }
    }
};

TEST_F(Moves, StepEndsTheTurnAndPassesItToTheNextPlayer) {
    EXPECT_EQ(scenario::play(start + holeClick(o.stepFrom) + holeClick(o.stepTo)), 0);
    const Picture p = scenario::capture();
    // A copy is changed, so o.board stays at the starting position for the ring check below.
    GameFile expected = o.board;
    expected.movePiece(o.stepFrom, o.stepTo);
    expectBoard(expected, p);
    EXPECT_EQ(game.currentPlayer, 2);
    EXPECT_EQ(game.previousPlayer, 1);
    EXPECT_EQ(game.turnState, AwaitSelection);
    // Both fields still describe the finished move after the turn has passed to Bob.
    EXPECT_EQ(game.turnStartHole, o.stepFrom);
    EXPECT_EQ(game.pieceHole, o.stepTo);
    // A ring of colour 4 marks the selected piece; 0 means the mark is gone.
    EXPECT_EQ(scenario::ringColour(p, o.board, o.stepFrom), 0);
    EXPECT_EQ(headless::cursorLevel(), 0);
    EXPECT_TRUE(scenario::nameLineShows(p, "Bob"));
}

TEST_F(Moves, SecondPlayerStepsAfterTheFirst) {
    EXPECT_EQ(scenario::play(start + holeClick(o.stepFrom) + holeClick(o.stepTo) + holeClick(o.foreign) +
                             holeClick(o.foreignStepTo)),
              0);
    const Picture p = scenario::capture();
    GameFile expected = o.board;
    expected.movePiece(o.stepFrom, o.stepTo);
    expected.movePiece(o.foreign, o.foreignStepTo);
    expectBoard(expected, p);
    EXPECT_EQ(game.currentPlayer, 1);
    EXPECT_TRUE(scenario::nameLineShows(p, "Alice"));
}

// stepTo is a step away from stepFrom and a jump away from jumpFrom, so one hole serves both kinds
// of move.
TEST_F(Moves, SingleJumpWithTheLeftButtonEndsTheTurnAtOnce) {
    EXPECT_EQ(scenario::play(start + holeClick(o.jumpFrom) + holeClick(o.stepTo)), 0);
    const Picture p = scenario::capture();
    GameFile expected = o.board;
    expected.movePiece(o.jumpFrom, o.stepTo);
    expectBoard(expected, p);
    EXPECT_EQ(game.currentPlayer, 2);
    EXPECT_EQ(scenario::ringColour(p, o.board, o.jumpFrom), 0);
}

// Row 8 of the star holds holes 87..95, 50 pixels apart.
class RowGame : public Moves {
protected:
    GameFile row = GameFile::templateFile();
    void SetUp() override {
        // The override hides the base SetUp, which has to be called by name or the opening would
        // go unchecked.
        Moves::SetUp();
        // The jump cases read distance from hole numbers, which holds only while these nine holes
        // lie on one line at even spacing.
        for (int h = 87; h <= 95; ++h) ASSERT_EQ(row.hole(h).y, row.hole(87).y);
        for (int h = 88; h <= 95; ++h) ASSERT_EQ(row.hole(h).x, row.hole(h - 1).x + 50);
        row.names = {"Alice", "Bob"};
        row.finished = {3, 4, 5, 6};
    }
    // Pieces have to be placed before this call, as the game is then loaded from the file.
    void save(const GameFile& file) { file.writeTo("ROW.IND"); }
};

struct LongJumpCase {
    int jumped;  // the piece in between, on the row
    int target;
    bool legal;
};

class LongJump : public RowGame, public ::testing::WithParamInterface<LongJumpCase> {};

TEST_P(LongJump, NeedsTheOnePieceBetweenExactlyHalfway) {
    // The first player's pieces from holes 1 and 2 stand on hole 87 and on the jumped hole.
    row.movePiece(1, 87);
    row.movePiece(2, GetParam().jumped);
    save(row);
    EXPECT_EQ(scenario::play(scenario::loadGameNamed("ROW.IND") + holeClick(87) + holeClick(GetParam().target)), 0);
    const Picture p = scenario::capture();
    GameFile expected = row;
    if (GetParam().legal) expected.movePiece(87, GetParam().target);
    expectBoard(expected, p);
    // A refused jump leaves the turn with the first player.
    EXPECT_EQ(game.currentPlayer, GetParam().legal ? 2 : 1);
    // Expected in both cases: a left click on an illegal target also drops the selection, whereas
    // a refused right click keeps it.
    EXPECT_EQ(game.turnState, AwaitSelection);
}

// From 87 to 93 over 90 there are three holes on each side of the piece, so the jump is legal.
// From 87 to 91, the middle is 89, so a piece on 88 or 90 does not serve; from 87 to 93, one on 89
// is two holes from the start and four from the target.
INSTANTIATE_TEST_SUITE_P(Rows, LongJump,
                         ::testing::Values(LongJumpCase{89, 91, true}, LongJumpCase{90, 93, true},
                                           LongJumpCase{88, 91, false}, LongJumpCase{90, 91, false},
                                           LongJumpCase{89, 93, false}),
                         [](const auto& info) {
                             return "over" + std::to_string(info.param.jumped) + "_to" +
                                    std::to_string(info.param.target);
                         });

TEST_F(RowGame, RightButtonChainEndedByALeftClickOnThePiece) {
    // Pieces on 88 and 90 give two jumps in a row: 87 to 89, then 89 to 91.
    row.movePiece(1, 87);
    row.movePiece(2, 88);
    row.movePiece(3, 90);
    save(row);
    // Mask 2 is the right button. Each stage below replays this script from the load and adds
    // clicks to it.
    const std::string chain = scenario::loadGameNamed("ROW.IND") + holeClick(87) + holeClick(89, 2);
    EXPECT_EQ(scenario::play(chain), 0);
    Picture p = scenario::capture();
    EXPECT_EQ(game.turnState, InJumpChain);
    EXPECT_EQ(game.pieceHole, 89);
    // The start hole stays 87 for the whole chain, while pieceHole follows the piece to 89 and
    // then 91.
    EXPECT_EQ(game.turnStartHole, 87);
    EXPECT_EQ(scenario::ringColour(p, row, 87), 0);
    EXPECT_EQ(scenario::ringColour(p, row, 89), 4);
    // The saved row still has the piece on 87; it serves to find the square, and the colour comes
    // from the picture.
    EXPECT_EQ(scenario::squareColour(p, row, 87), 0);
    EXPECT_EQ(scenario::squareColour(p, row, 89), 1);

    EXPECT_EQ(scenario::play(chain + holeClick(91, 2)), 0);
    p = scenario::capture();
    EXPECT_EQ(game.turnState, InJumpChain);
    EXPECT_EQ(game.pieceHole, 91);
    EXPECT_EQ(game.currentPlayer, 1);
    EXPECT_EQ(scenario::ringColour(p, row, 89), 0);
    EXPECT_EQ(scenario::ringColour(p, row, 91), 4);
    EXPECT_EQ(headless::cursorLevel(), 0);

    // The final left click lands on the piece itself: it moves nothing and only ends the turn.
    EXPECT_EQ(scenario::play(chain + holeClick(91, 2) + holeClick(91)), 0);
    p = scenario::capture();
    GameFile expected = row;
    expected.movePiece(87, 91);
    expectBoard(expected, p);
    EXPECT_EQ(scenario::ringColour(p, row, 91), 0);
    EXPECT_EQ(game.currentPlayer, 2);
    EXPECT_EQ(game.turnStartHole, 87);
    EXPECT_EQ(game.pieceHole, 91);
}

TEST_F(Moves, ChainBackOnItsStartHoleEndsTheTurnWithTheBoardUnchanged) {
    // Jumps out to stepTo and back with the right button, then closes the chain with a left click
    // on the piece.
    EXPECT_EQ(scenario::play(start + holeClick(o.jumpFrom) + holeClick(o.stepTo, 2) + holeClick(o.jumpFrom, 2) +
                             holeClick(o.jumpFrom)),
              0);
    const Picture p = scenario::capture();
    expectBoard(o.board, p);
    // The turn counts as played and passes on, although no piece has changed place.
    EXPECT_EQ(game.currentPlayer, 2);
    EXPECT_EQ(scenario::ringColour(p, o.board, o.jumpFrom), 0);
    EXPECT_EQ(scenario::ringColour(p, o.board, o.stepTo), 0);
}

TEST_F(Moves, ChainsLastJumpWithTheLeftButtonEndsTheTurn) {
    // Here the jump back is itself the left click, so no separate closing click is needed.
    EXPECT_EQ(scenario::play(start + holeClick(o.jumpFrom) + holeClick(o.stepTo, 2) + holeClick(o.jumpFrom)), 0);
    const Picture p = scenario::capture();
    expectBoard(o.board, p);
    EXPECT_EQ(game.currentPlayer, 2);
    EXPECT_EQ(game.pieceHole, o.jumpFrom);
    EXPECT_EQ(scenario::ringColour(p, o.board, o.jumpFrom), 0);
    EXPECT_EQ(scenario::ringColour(p, o.board, o.stepTo), 0);
}

struct RefusedInChain {
    const char* what;
    int target;  // 0: an empty neighbour, 1: the jumping piece itself, 2: an occupied hole
    int buttons;
};

class AfterAJump : public Moves, public ::testing::WithParamInterface<RefusedInChain> {};

TEST_P(AfterAJump, RefusedClicksLeaveTheChainAsItWas) {
    const int landing = o.stepTo;
    const int neighbour = o.board.hole(landing).links[DownLeft];
    // If the neighbour were occupied, the refused step would only repeat the case of the occupied
    // hole.
    ASSERT_EQ(o.board.hole(neighbour).occupant, -1);
    // The parameters hold codes and not holes, because the holes come from the fixture, which does
    // not exist yet when the cases are listed.
    const int target = GetParam().target == 0 ? neighbour : GetParam().target == 1 ? landing : o.secondOwn;
    EXPECT_EQ(scenario::play(start + holeClick(o.jumpFrom) + holeClick(landing, 2) +
                             holeClick(target, GetParam().buttons)),
              0);
    const Picture p = scenario::capture();
    EXPECT_EQ(game.turnState, InJumpChain);
    EXPECT_EQ(game.pieceHole, landing);
    EXPECT_EQ(game.currentPlayer, 1);
    EXPECT_EQ(game.board[landing].occupant, 1);
    EXPECT_EQ(game.board[neighbour].occupant, -1);
    EXPECT_EQ(scenario::ringColour(p, o.board, landing), 4);
    // Waiting for the next click with the cursor shown.
    EXPECT_EQ(headless::cursorLevel(), 0);
}

// Steps are refused with either button once a jump has been made. On the piece itself only mask 1
// closes the chain; 2 and 3 leave it open.
INSTANTIATE_TEST_SUITE_P(Clicks, AfterAJump,
                         ::testing::Values(RefusedInChain{"left_step", 0, 1}, RefusedInChain{"right_step", 0, 2},
                                           RefusedInChain{"right_on_itself", 1, 2},
                                           RefusedInChain{"left_on_occupied", 2, 1},
                                           RefusedInChain{"both_buttons_on_itself", 1, 3}),
                         [](const auto& info) { return std::string(info.param.what); });

struct RefusedRight {
    const char* what;
    int target;  // 0: a step target, 1: an occupied hole, 2: the selected piece itself
};

class RightButtonFromSelection : public Moves, public ::testing::WithParamInterface<RefusedRight> {};

TEST_P(RightButtonFromSelection, NonJumpsKeepThePieceSelected) {
    // stepTo would be a legal target for a left click, so in that case it is the button alone that
    // causes the refusal.
    const int target = GetParam().target == 0 ? o.stepTo : GetParam().target == 1 ? o.secondOwn : o.stepFrom;
    EXPECT_EQ(scenario::play(start + holeClick(o.stepFrom) + holeClick(target, 2)), 0);
    const Picture p = scenario::capture();
    EXPECT_EQ(game.turnState, PieceSelected);
    EXPECT_EQ(game.pieceHole, o.stepFrom);
    EXPECT_EQ(scenario::ringColour(p, o.board, o.stepFrom), 4);
    expectBoard(o.board, p);
}

INSTANTIATE_TEST_SUITE_P(Clicks, RightButtonFromSelection,
                         ::testing::Values(RefusedRight{"step", 0}, RefusedRight{"occupied", 1},
                                           RefusedRight{"itself", 2}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(Moves, BothButtonsOnAStepTargetOnlyNoteTheHole) {
    EXPECT_EQ(scenario::play(start + holeClick(o.stepFrom) + holeClick(o.stepTo, 3)), 0);
    EXPECT_EQ(game.turnState, PieceSelected);
    // The clicked hole is stored even when nothing moves, so it must not be read as a sign that a
    // move was made.
    EXPECT_EQ(game.clickedHole, o.stepTo);
    EXPECT_EQ(game.board[o.stepTo].occupant, -1);
}

}  // namespace
