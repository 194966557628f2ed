// A position as a value: taken from the game and put back, it carries the occupants, the players,
// the finish flags, the winner and the end, and leaves the board's geometry and the turn alone.
#include <gtest/gtest.h>

#include "rules/game_position.h"
#include "tests/support/template_file.h"

namespace {

// Builds a three-player game in the middle of a turn, from which the tests take a position and put
// it, whole or occupants only, into a second game. The second game is given values that differ
// from this one's, so a field copied by mistake or left behind shows up. Branches are assigned
// before flag 2 is cleared, since assigning them sets the flags of players 1 to 3.
GameState midGame() {
    GameState game{};
    game.board = testsupport::templateBoard();
    game.playerCount = 3;
    assignBranches(3, game.branchOwners, game.activeFlags);
    movePiece(game.board, 7, game.board[7].downLeft);
    game.activeFlags[2] = 0;
    game.winner = 2;
    game.currentPlayer = 3;
    game.previousPlayer = 1;
    game.turnState = InJumpChain;
    game.turnStartHole = 4;
    game.pieceHole = 9;
    game.playerNames[1] = std::string_view("Alice");
    return game;
}

TEST(GamePosition, TakenFromTheGameItHoldsWhatATurnChanges) {
    const GameState game = midGame();
    const GamePosition position = positionOf(game);
    for (int hole = 1; hole <= HoleCount; ++hole) EXPECT_EQ(position.occupants[hole], game.board[hole].occupant) << hole;
    EXPECT_EQ(position.currentPlayer, 3);
    EXPECT_EQ(position.previousPlayer, 1);
    EXPECT_EQ(position.activeFlags, game.activeFlags);
    EXPECT_EQ(position.winner, 2);
    EXPECT_FALSE(position.gameOver);
}

TEST(GamePosition, PutIntoAnotherGameItChangesNothingElse) {
    // The game is a temporary that is gone after this line, so the position has to hold its own
    // values.
    const GamePosition position = positionOf(midGame());
    GameState other{};
    other.board = testsupport::templateBoard();
    other.turnState = PieceSelected;
    other.turnStartHole = 12;
    other.pieceHole = 13;
    other.playerNames[1] = std::string_view("Bob");
    // The position says the game is not over, so putting it back must also clear this.
    other.gameOver = true;
    putPosition(position, other);
    // This compares only what a position holds; the checks below cover the rest.
    EXPECT_EQ(positionOf(other), position);
    for (int hole = 1; hole <= HoleCount; ++hole) {
        // Links and coordinates come from the template and only the occupant from the position, so
        // a change in geometry fails too.
        Hole expected = testsupport::templateBoard()[hole];
        expected.occupant = position.occupants[hole];
        EXPECT_EQ(other.board[hole], expected) << hole;
    }
    EXPECT_EQ(other.turnState, PieceSelected);
    EXPECT_EQ(other.turnStartHole, 12);
    EXPECT_EQ(other.pieceHole, 13);
    EXPECT_EQ(other.playerNames[1].str(), "Bob");
}

TEST(GamePosition, OccupantsAloneLeaveThePlayersAndFlags) {
    const GameState from = midGame();
    GameState game{};
    game.board = testsupport::templateBoard();
    game.currentPlayer = 1;
    game.activeFlags[1] = 1;
    putOccupants(positionOf(from), game.board);
    for (int hole = 1; hole <= HoleCount; ++hole) EXPECT_EQ(game.board[hole].occupant, from.board[hole].occupant) << hole;
    EXPECT_EQ(game.currentPlayer, 1);
    EXPECT_EQ(game.activeFlags[1], 1);
    // Flag 3 is on in the source game and its winner is 2, so zeros here show that neither came
    // along with the occupants.
    EXPECT_EQ(game.activeFlags[3], 0);
    EXPECT_EQ(game.winner, 0);
}

}  // namespace
