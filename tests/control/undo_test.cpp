// "Annuler" during a game: the take-back of the last move, an abandoned chain, and every
// situation in which it must change nothing.
#include <gtest/gtest.h>

#include <string>

#include "control/game.h"
#include "opening.h"
#include "platform/headless/headless.h"
#include "scenario.h"

namespace {

using scenario::GameFile;
using scenario::holeClick;
using scenario::menuClick;
using scenario::Picture;

// Plays short scripted games that end in an undo, then compares the global game and the captured
// screen with the board expected. The fixture supplies the script pieces: a new game, Alice's
// first step and the click on the undo button; each test joins them in playing order. Every call
// to play is a separate run that starts from the main menu, so a test that looks further repeats
// the whole script with more clicks at its end. What undo can do hangs on turnStartHole, which is
// -1 when there is no move to take back.
class Undo : public ::testing::Test {
protected:
    scenario::GameFolder folder;
    opening::Opening o;
    std::string start = scenario::newTwoPlayerGame("Alice", "Bob");
    // Built from o, which must stay declared above it because members are initialised in the order
    // of their declaration.
    std::string aliceSteps = holeClick(o.stepFrom) + holeClick(o.stepTo);
    std::string undo = menuClick(4);

    void SetUp() override { o.check(); }

    // Checks the state and the drawing separately, since undo could put the piece back in memory
    // and leave the old picture on the screen.
    static void expectBoard(const GameFile& expected) {
        const Picture p = scenario::capture();
        for (int h = 1; h <= 121; ++h) {
            EXPECT_EQ(game.board[h].occupant, expected.hole(h).occupant) << "hole " << h;
            // A piece is drawn in the colour of its branch number and an empty hole in colour 0:
            // occupant 4 gives 4, occupant -1 gives 0.
            const int shown = expected.hole(h).occupant > 0 ? expected.hole(h).occupant : 0;
            EXPECT_EQ(scenario::squareColour(p, expected, h), shown) << "hole " << h;
        }
    }
};

TEST_F(Undo, TakesBackTheLastMoveAndGivesTheTurnBack) {
    EXPECT_EQ(scenario::play(start + aliceSteps + undo), 0);
    expectBoard(o.board);
    EXPECT_EQ(game.currentPlayer, 1);
    EXPECT_EQ(game.turnState, AwaitSelection);
    EXPECT_EQ(game.turnStartHole, -1);
    // The take-back clears the start hole but leaves pieceHole on the hole it has just emptied, so
    // pieceHole alone does not say that a piece is selected.
    EXPECT_EQ(game.pieceHole, o.stepTo);
    EXPECT_EQ(headless::cursorLevel(), 0);
    const Picture p = scenario::capture();
    for (int k = 1; k <= 6; ++k) EXPECT_TRUE(scenario::buttonReleased(p, k)) << k;
    EXPECT_TRUE(scenario::nameLineShows(p, "Alice"));

    // The player whose move was taken back plays again.
    EXPECT_EQ(scenario::play(start + aliceSteps + undo + holeClick(o.secondOwn) +
                             holeClick(o.board.hole(o.secondOwn).links[opening::DownLeft])),
              0);
    EXPECT_EQ(game.currentPlayer, 2);
    // The first step stayed undone: its starting hole is still full after Alice has moved another
    // piece.
    EXPECT_EQ(game.board[o.stepFrom].occupant, 1);
}

TEST_F(Undo, SecondUndoRightAfterATakeBackChangesNothing) {
    // The first undo left turnStartHole at -1, so the second has no start to return to and must
    // not pass the turn back to Bob.
    EXPECT_EQ(scenario::play(start + aliceSteps + undo + undo), 0);
    expectBoard(o.board);
    EXPECT_EQ(game.currentPlayer, 1);
    EXPECT_TRUE(scenario::nameLineShows(scenario::capture(), "Alice"));
}

TEST_F(Undo, AbandonsAChainPuttingThePieceBackForTheSamePlayer) {
    // The right click jumps and keeps the chain open, so the turn is still Alice's when undo
    // comes.
    EXPECT_EQ(scenario::play(start + holeClick(o.jumpFrom) + holeClick(o.stepTo, 2) + undo), 0);
    expectBoard(o.board);
    const Picture p = scenario::capture();
    EXPECT_EQ(game.turnState, AwaitSelection);
    EXPECT_EQ(game.currentPlayer, 1);
    EXPECT_EQ(game.turnStartHole, -1);
    EXPECT_EQ(game.pieceHole, o.stepTo);
    // The selection ring must go with the piece, or the emptied hole would still look selected.
    EXPECT_EQ(scenario::ringColour(p, o.board, o.stepTo), 0);
    EXPECT_TRUE(scenario::nameLineShows(p, "Alice"));

    // Nothing is left to take back, and the same player selects again.
    EXPECT_EQ(scenario::play(start + holeClick(o.jumpFrom) + holeClick(o.stepTo, 2) + undo + undo + aliceSteps), 0);
    expectBoard(o.afterStep());
    EXPECT_EQ(game.currentPlayer, 2);
}

TEST_F(Undo, AbandonsAChainThatCameBackToItsStartWithoutChangingTheBoard) {
    // The piece has returned to its first hole, so start and current hole are the same. Filling
    // the one and then emptying the other would wipe the piece, which the board check would show.
    EXPECT_EQ(scenario::play(start + holeClick(o.jumpFrom) + holeClick(o.stepTo, 2) + holeClick(o.jumpFrom, 2) + undo),
              0);
    expectBoard(o.board);
    EXPECT_EQ(game.turnState, AwaitSelection);
    EXPECT_EQ(game.currentPlayer, 1);
    EXPECT_EQ(scenario::ringColour(scenario::capture(), o.board, o.jumpFrom), 0);
}

TEST_F(Undo, ChangesNothingRightAfterTheGameStarts) {
    EXPECT_EQ(scenario::play(start + undo), 0);
    expectBoard(o.board);
    EXPECT_EQ(game.currentPlayer, 1);
    EXPECT_EQ(game.turnState, AwaitSelection);
}

TEST_F(Undo, ChangesNothingWhileAPieceIsSelected) {
    EXPECT_EQ(scenario::play(start + holeClick(o.stepFrom) + undo), 0);
    expectBoard(o.board);
    EXPECT_EQ(game.turnState, PieceSelected);
    EXPECT_EQ(scenario::ringColour(scenario::capture(), o.board, o.stepFrom), 4);
    // Goes on with the destination click alone, which makes a step only if the selection outlived
    // the undo.
    EXPECT_EQ(scenario::play(start + holeClick(o.stepFrom) + undo + holeClick(o.stepTo)), 0);
    expectBoard(o.afterStep());
}

// After the first player's move the second selects a piece and puts it down again: the
// selection has overwritten where the first player's move began, so nothing can be taken back.
TEST_F(Undo, ChangesNothingAfterADeselection) {
    EXPECT_EQ(scenario::play(start + aliceSteps + holeClick(o.foreign) + holeClick(o.foreign) + undo), 0);
    expectBoard(o.afterStep());
    EXPECT_EQ(game.currentPlayer, 2);
    EXPECT_TRUE(scenario::nameLineShows(scenario::capture(), "Bob"));
}

TEST_F(Undo, ChangesNothingAfterANewGameInTheGame) {
    // Alice's step belongs to the first game; taken back here, it would alter the new board or
    // hand over the turn.
    EXPECT_EQ(scenario::play(start + aliceSteps + scenario::newTwoPlayerGame("Chlo\xC3\xA9", "David") + undo), 0);
    expectBoard(o.board);
    EXPECT_EQ(game.currentPlayer, 1);
    EXPECT_EQ(game.turnStartHole, -1);
    // The script types the accented letter as two UTF-8 bytes, while the name line is compared
    // with its single DOS byte 0x82.
    EXPECT_TRUE(scenario::nameLineShows(scenario::capture(), "Chlo\x82"));
}

TEST_F(Undo, ChangesNothingAfterALoadInTheGame) {
    GameFile saved = o.afterStep();
    saved.currentPlayer = 2;
    saved.names = {"Anne", "Basile"};
    saved.finished = {3, 4, 5, 6};
    saved.writeTo("SAVED.IND");
    // Bob's step comes after the position in the file. Undoing it once the file is loaded would
    // move a piece that the loaded board still has in its old place.
    EXPECT_EQ(scenario::play(start + aliceSteps + holeClick(o.foreign) + holeClick(o.foreignStepTo) +
                             scenario::loadGameNamed("SAVED.IND") + undo),
              0);
    expectBoard(saved);
    EXPECT_EQ(game.currentPlayer, 2);
    EXPECT_TRUE(scenario::nameLineShows(scenario::capture(), "Basile"));
}

TEST_F(Undo, ChangesNothingAfterALoadAtTheMainMenu) {
    GameFile saved = o.afterStep();
    saved.currentPlayer = 2;
    saved.finished = {3, 4, 5, 6};
    saved.writeTo("SAVED.IND");
    // The loaded board already contains Alice's step, but this run has played no move, so undo has
    // nothing to reverse.
    EXPECT_EQ(scenario::play(scenario::loadGameNamed("SAVED.IND") + undo), 0);
    expectBoard(saved);
    EXPECT_EQ(game.currentPlayer, 2);
}

}  // namespace
