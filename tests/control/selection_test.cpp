// Picking up a piece: whose pieces may be selected, deselecting, and a button held down.
#include <gtest/gtest.h>

#include <string>

#include "control/game.h"
#include "opening.h"
#include "scenario.h"

namespace {

using scenario::GameFile;
using scenario::holeClick;
using scenario::Picture;

// Googletest builds a new fixture for every test and every parameter, so each case has its own
// folder. The members are destroyed in reverse order, which keeps the folder in place until the
// others are gone.
class Selection : public ::testing::Test {
protected:
    scenario::GameFolder folder;
    opening::Opening o;
    // Each test's script begins with this and adds its clicks. It leaves player 1, Alice, to move.
    std::string start = scenario::newTwoPlayerGame("Alice", "Bob");

    // A fatal failure raised in SetUp makes googletest skip the test body, so the place to test
    // the opening's assumptions is here, before any click relies on them.
    void SetUp() override { o.check(); }
};

TEST_F(Selection, OwnPieceIsSelectedWithTheRedRing) {
    EXPECT_EQ(scenario::play(start + holeClick(o.stepFrom)), 0);
    const Picture p = scenario::capture();
    EXPECT_EQ(game.turnState, PieceSelected);
    // Right after the selection both fields name the clicked hole. The square still shows colour 1
    // below, so selecting adds the ring and leaves the piece drawn where it was.
    EXPECT_EQ(game.pieceHole, o.stepFrom);
    EXPECT_EQ(game.turnStartHole, o.stepFrom);
    EXPECT_EQ(scenario::ringColour(p, o.board, o.stepFrom), 4);
    EXPECT_EQ(scenario::squareColour(p, o.board, o.stepFrom), 1);
}

// The cases name a kind of target instead of a hole number, because the holes come from the
// fixture's Opening, which does not exist yet when the parameter list is built.
enum Target { ForeignPiece, EmptyHole, OwnPiece };

struct RefusedCase {
    // This becomes the end of the test's name, so it must be unique within the list and hold only
    // letters, digits and underscores.
    const char* what;
    Target target;
    int buttons;
};

class SelectionRefused : public Selection, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(SelectionRefused, LeavesTheTurnWaitingForASelection) {
    const Target t = GetParam().target;
    // The empty hole is the one a legal step from stepFrom would reach, so the click is refused
    // for having no piece to pick up, not for lying out of reach.
    const int hole = t == ForeignPiece ? o.foreign : t == EmptyHole ? o.stepTo : o.stepFrom;
    EXPECT_EQ(scenario::play(start + holeClick(hole, GetParam().buttons)), 0);
    const Picture p = scenario::capture();
    EXPECT_EQ(game.turnState, AwaitSelection);
    EXPECT_EQ(game.turnStartHole, -1);
    // The refused click is still recorded, which shows that it landed on the intended hole:
    // without this, a click that missed the board would pass the test as well.
    EXPECT_EQ(game.clickedHole, hole);
    EXPECT_EQ(scenario::ringColour(p, o.board, hole), 0);
}

INSTANTIATE_TEST_SUITE_P(Clicks, SelectionRefused,
                         ::testing::Values(RefusedCase{"foreign_piece", ForeignPiece, 1},
                                           RefusedCase{"empty_hole", EmptyHole, 1},
                                           RefusedCase{"right_button", OwnPiece, 2},
                                           RefusedCase{"both_buttons", OwnPiece, 3},
                                           RefusedCase{"middle_button", OwnPiece, 4}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(Selection, PieceOfABranchNobodyPlaysIsNeverSelected) {
    GameFile four = GameFile::templateFile();
    four.playerCount = 4;
    four.names = {"A", "B", "C", "D"};
    // Seats that nobody plays are listed as finished: a game of four leaves 5 and 6, where a game
    // of two lists 3 to 6.
    four.finished = {5, 6};
    four.writeTo("FOUR.IND");
    // Branch 2 starts on holes 51..60, branch 5 on 21..30; branch 3 (the second player's) on 41..50.
    ASSERT_EQ(four.hole(52).occupant, 2);
    // These assertions hold the test's premise: were the branches laid out otherwise, the clicks
    // below would no longer land on the pieces they are meant for.
    ASSERT_EQ(four.hole(22).occupant, 5);
    ASSERT_EQ(four.hole(42).occupant, 3);

    EXPECT_EQ(scenario::play(scenario::loadGameNamed("FOUR.IND") + holeClick(52) + holeClick(22)), 0);
    EXPECT_EQ(game.currentPlayer, 1);
    EXPECT_EQ(game.turnState, AwaitSelection);

    // For player 1 the seat and the branch share a number, but player 2 of four plays branch 3.
    // Hole 52 holds a piece numbered 2 and must still be refused, which a comparison of the piece
    // with the seat number would get wrong.
    four.currentPlayer = 2;
    four.writeTo("FOUR.IND");
    EXPECT_EQ(scenario::play(scenario::loadGameNamed("FOUR.IND") + holeClick(52) + holeClick(22)), 0);
    EXPECT_EQ(game.turnState, AwaitSelection);
    // The counterpart of the refusals: the same file and the same player, but a piece of the
    // player's own branch, is selected.
    EXPECT_EQ(scenario::play(scenario::loadGameNamed("FOUR.IND") + holeClick(42)), 0);
    EXPECT_EQ(game.turnState, PieceSelected);
    EXPECT_EQ(game.pieceHole, 42);
}

struct DeselectCase {
    const char* what;
    int second;  // 0: the selected piece again, 1: another own piece, 2: an illegal empty target
};

// It inherits Selection's folder, opening and start script, and adds only the parameter.
class Deselection : public Selection, public ::testing::WithParamInterface<DeselectCase> {};

// Whatever the second click hits, it ends the selection and does nothing more: no piece moves and
// no other piece is picked up.
TEST_P(Deselection, ErasesTheRingAndSelectsNothingElse) {
    // Hole 69 is empty but off every line through the selected piece at an even distance.
    const int second = GetParam().second == 0 ? o.stepFrom : GetParam().second == 1 ? o.secondOwn : 69;
    ASSERT_EQ(o.board.hole(69).occupant, -1);
    EXPECT_EQ(scenario::play(start + holeClick(o.stepFrom) + holeClick(second)), 0);
    const Picture p = scenario::capture();
    EXPECT_EQ(game.turnState, AwaitSelection);
    EXPECT_EQ(scenario::ringColour(p, o.board, o.stepFrom), 0);
    EXPECT_EQ(scenario::ringColour(p, o.board, second), 0);
    EXPECT_EQ(game.board[o.stepFrom].occupant, 1);
    // The expected occupant comes from the untouched opening, so one line serves all three cases:
    // the player's piece for the first two, -1 for the empty hole.
    EXPECT_EQ(game.board[second].occupant, o.board.hole(second).occupant);
    // A deselected piece leaves no move start behind.
    EXPECT_EQ(game.turnStartHole, -1);
    // Deselecting does not use up the turn, so player 1 may still choose another piece.
    EXPECT_EQ(game.currentPlayer, 1);
}

INSTANTIATE_TEST_SUITE_P(Clicks, Deselection,
                         ::testing::Values(DeselectCase{"same", 0}, DeselectCase{"other", 1},
                                           DeselectCase{"illegal", 2}),
                         [](const auto& info) { return std::string(info.param.what); });

// The three clicks take the state from PieceSelected to AwaitSelection and back to PieceSelected.
// The middle one is spent on the deselection, so the new piece needs a click of its own.
TEST_F(Selection, AnotherOwnPieceNeedsASecondClickAfterTheDeselection) {
    EXPECT_EQ(scenario::play(start + holeClick(o.stepFrom) + holeClick(o.secondOwn) + holeClick(o.secondOwn)), 0);
    const Picture p = scenario::capture();
    EXPECT_EQ(game.turnState, PieceSelected);
    EXPECT_EQ(game.pieceHole, o.secondOwn);
    EXPECT_EQ(scenario::ringColour(p, o.board, o.secondOwn), 4);
    EXPECT_EQ(scenario::ringColour(p, o.board, o.stepFrom), 0);
}

struct HeldCase {
    int heldMs;
    bool selected;
};

class HeldButton : public Selection, public ::testing::WithParamInterface<HeldCase> {};

// With the default pace the controller pauses 300 ms before each reading, so a held button acts
// at its press and again every 300 ms or so while it stays down.
TEST_P(HeldButton, TogglesTheSelectionOncePerPacingPause) {
    const platform::Point middle = scenario::holeMiddle(o.board, o.stepFrom);
    // The press is spelled out as move, down, wait and up because holeClick has no way to say how
    // long the button stays down. The last wait, longer than three pacing pauses, lets a toggle
    // still due after the release show itself before the run ends.
    const std::string hold = "move " + std::to_string(middle.x) + " " + std::to_string(middle.y) + "\ndown 1\nwait " +
                             std::to_string(GetParam().heldMs) + "\nup\nwait 1000\n";
    EXPECT_EQ(scenario::play(start + "wait 500\n" + hold), 0);
    const Picture p = scenario::capture();
    EXPECT_EQ(game.turnState, GetParam().selected ? PieceSelected : AwaitSelection);
    EXPECT_EQ(scenario::ringColour(p, o.board, o.stepFrom), GetParam().selected ? 4 : 0);
}

// Each time lies midway between two readings, so a small delay does not change the count. Held for
// 750 ms, the button acts at about 0, 300 and 600: three toggles, an odd number, leave the piece
// selected. At 1050 ms a fourth, near 900, deselects it.
INSTANTIATE_TEST_SUITE_P(Holds, HeldButton,
                         ::testing::Values(HeldCase{150, true}, HeldCase{450, false}, HeldCase{750, true},
                                           HeldCase{1050, false}, HeldCase{1350, true}),
                         [](const auto& info) { return "held" + std::to_string(info.param.heldMs) + "ms"; });

}  // namespace
