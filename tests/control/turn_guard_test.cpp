// The turn controller run on its own with phases no saved game can hold: it must never act on a
// hole outside the board, and a phase without a piece of the mover starts the turn afresh.
#include <gtest/gtest.h>

#include <string>

#include "control/game.h"
#include "opening.h"
#include "platform/headless/headless.h"
#include "scenario.h"

namespace {

// Runs single turns on a state built in memory instead of loaded from a file. The fixture copies
// the opening board, sets the phase fields from a Phase, puts the result in the global game and
// calls runTurn while a headless script supplies clicks and menu choices. The assertions then read
// that same global, so the turn has to run before they do. Under the parameterised tests an
// inconsistent phase must end as a fresh turn would, with the board untouched; the last two tests
// show that a consistent phase is carried on.
struct Phase {
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* what;
    TurnState state;
    int pieceHole;
    int turnStartHole;
};

class TurnOnItsOwn : public ::testing::Test {
protected:
    scenario::GameFolder folder;
    opening::Opening o;

    // The opening position of a two-player game, first player to move, in the given phase.
    GameState prepared(const Phase& phase) const {
        GameState g{};
        for (int h = 1; h <= 121; ++h) {
            const scenario::HoleLine& line = o.board.hole(h);
            Hole& hole = g.board[h];
            hole.x = static_cast<std::int16_t>(line.x);
            hole.y = static_cast<std::int16_t>(line.y);
            // The order of links is fixed: 0 and 1 go up, 2 and 3 sideways, 4 and 5 down, the
            // right-hand one first in each pair. A swap here would make a scripted step land on a
            // hole that is no neighbour.
            hole.upRight = static_cast<std::int16_t>(line.links[0]);
            hole.upLeft = static_cast<std::int16_t>(line.links[1]);
            hole.right = static_cast<std::int16_t>(line.links[2]);
            hole.left = static_cast<std::int16_t>(line.links[3]);
            hole.downRight = static_cast<std::int16_t>(line.links[4]);
            hole.downLeft = static_cast<std::int16_t>(line.links[5]);
            hole.occupant = static_cast<std::int16_t>(line.occupant);
        }
        g.playerCount = 2;
        assignBranches(2, g.branchOwners, g.activeFlags);
        g.currentPlayer = g.previousPlayer = 1;
        g.pace = 500;
        g.turnState = phase.state;
        g.pieceHole = static_cast<std::int16_t>(phase.pieceHole);
        g.turnStartHole = static_cast<std::int16_t>(phase.turnStartHole);
        return g;
    }
    std::string clickOn(int hole, int buttons = 1) const {
        const platform::Point middle = scenario::holeMiddle(o.board, hole);
        return "click " + std::to_string(middle.x) + " " + std::to_string(middle.y) + " " + std::to_string(buttons) +
               "\n";
    }
    void runTurnOn(const Phase& phase, const std::string& script) {
        const GameState start = prepared(phase);
        // Clicks come after the pacing pause that opens the call.
        headless::runScript("wait 400\n" + script, [&] {
            // Assigned directly before the turn, so nothing an earlier test left in the global
            // game survives.
            game = start;
            runTurn();
        });
    }
};

class OddPhase : public TurnOnItsOwn, public ::testing::WithParamInterface<Phase> {};

TEST_P(OddPhase, ClickOnOwnPieceSelectsItAfresh) {
    o.check();
    // The clicked hole differs from the phase's own holes, so finding it in both fields below
    // proves that the old values were dropped.
    runTurnOn(GetParam(), clickOn(o.secondOwn));
    EXPECT_EQ(game.turnState, PieceSelected);
    EXPECT_EQ(game.pieceHole, o.secondOwn);
    EXPECT_EQ(game.turnStartHole, o.secondOwn);
    for (int h = 1; h <= 121; ++h) EXPECT_EQ(game.board[h].occupant, o.board.hole(h).occupant) << h;
}

TEST_P(OddPhase, UndoAndRightClicksLeaveTheBoardAlone) {
    o.check();
    // The first undo meets the odd phase itself. The right and left clicks on an empty hole would
    // be moves if a piece were still selected, and the last undo would take back any move they had
    // made.
    runTurnOn(GetParam(), "menu 4\n" + clickOn(o.stepTo, 2) + clickOn(o.stepTo) + "menu 4\n");
    EXPECT_EQ(game.turnState, AwaitSelection);
    EXPECT_EQ(game.currentPlayer, 1);
    for (int h = 1; h <= 121; ++h) EXPECT_EQ(game.board[h].occupant, o.board.hole(h).occupant) << h;
}

// Holes run from 1 to 121, so 0, 500 and -3 lie outside the board, while 61 is its empty centre.
// The last two rows name a usable hole 7 twice, which leaves the phase value as the only fault.
INSTANTIATE_TEST_SUITE_P(Phases, OddPhase,
                         ::testing::Values(Phase{"selected_no_hole", PieceSelected, 0, -1},
                                           Phase{"selected_beyond_board", PieceSelected, 500, 500},
                                           Phase{"selected_empty_hole", PieceSelected, 61, 61},
                                           Phase{"selected_foreign_piece", PieceSelected, 31, 31},
                                           Phase{"chain_negative_hole", InJumpChain, -3, 7},
                                           Phase{"chain_without_start", InJumpChain, 7, -1},
                                           Phase{"unknown_phase", 7, 7, 7}, Phase{"negative_phase", -2, 7, 7}),
                         [](const auto& info) { return std::string(info.param.what); });

// The same set-up in a phase that is sound goes on as it stands.
TEST_F(TurnOnItsOwn, SelectedPieceStepsFromWhereItWas) {
    o.check();
    runTurnOn(Phase{"sound", PieceSelected, o.stepFrom, o.stepFrom}, clickOn(o.stepTo));
    EXPECT_EQ(game.turnState, TurnOver);
    EXPECT_EQ(game.board[o.stepTo].occupant, 1);
    EXPECT_EQ(game.board[o.stepFrom].occupant, -1);
}

TEST_F(TurnOnItsOwn, SoundChainIsAbandonedBackToItsStart) {
    o.check();
    // The chain stands on the hole it began in, so undo has no piece to move and only resets the
    // phase and the start hole.
    runTurnOn(Phase{"sound", InJumpChain, o.jumpFrom, o.jumpFrom}, "menu 4\n");
    EXPECT_EQ(game.turnState, AwaitSelection);
    EXPECT_EQ(game.turnStartHole, -1);
}

}  // namespace
