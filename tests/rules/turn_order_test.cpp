// Finishing and turn order: the finish test, the winner, skipping finished players, the end of the game.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "rules/turn_order.h"
#include "tests/support/template_file.h"

using namespace testsupport;

namespace {

// Checks how a player is recorded as finished and how the turn passes on, mostly from tables of
// positions. boardWith fills whole zones of an otherwise empty board; a case adds flags, winner
// and player and states what the call must leave behind. checkFinished is tested alone,
// advanceTurn on a whole GameState, and the last test takes one game through six turns. Flag
// arrays begin with player 1, and 1 means still playing. The branch owners are assigned before
// either call, as they tell which zones a player has to fill.
struct Fill {
    int zoneFirst;  // first hole of the zone
    int branch;     // piece put on its ten holes
    int foreign;    // how many of the ten hold a piece of the next branch instead (0 = none)
};

// Works on a copy of the template's board, keeping its positions and links but none of its pieces.
// The foreign pieces take the first holes and belong to the next branch, 6 being followed by 1:
// {11, 3, 1} puts branch 4 on hole 11 and branch 3 on 12 to 20.
Board boardWith(const std::vector<Fill>& fills) {
    Board board = templateBoard();
    for (Hole& h : board) h.occupant = EmptyHole;
    for (const Fill& f : fills)
        for (int i = 0; i < 10; ++i)
            board[f.zoneFirst + i].occupant = static_cast<std::int16_t>(i < f.foreign ? f.branch % 6 + 1 : f.branch);
    return board;
}

// Targets: branch 1 -> 31, 2 -> 21, 3 -> 11, 4 -> 1, 5 -> 51, 6 -> 41.
struct FinishCase {
    const char* name;
    std::int16_t playerCount;
    std::array<std::uint8_t, 6> flagsBefore;
    std::int16_t player;
    std::int16_t winnerBefore;
    std::vector<Fill> fills;
    std::array<std::uint8_t, 6> flagsAfter;
    std::int16_t winnerAfter;
    bool gameOver;
};

// GoogleTest finds this through the argument's type, so it has to stand in the struct's own
// namespace. Without it a failure would print the case as raw bytes.
void PrintTo(const FinishCase& c, std::ostream* os) { *os << c.name; }

class CheckFinished : public ::testing::TestWithParam<FinishCase> {};

TEST_P(CheckFinished, RecordsTheFinisherAndTellsWhetherTheGameIsOver) {
    const FinishCase& c = GetParam();
    BranchOwners owners;
    ActiveFlags flags;
    assignBranches(c.playerCount, owners, flags);
    // assignBranches also sets the flags of a fresh game, so the case's own flags must go in after
    // it.
    flags.items = c.flagsBefore;
    std::int16_t winner = c.winnerBefore;
    const Board board = boardWith(c.fills);
    // Flags and winner are changed in place. The result is true when exactly one flag is left; two
    // or more give false, and so does none.
    EXPECT_EQ(checkFinished(board, owners, flags, c.player, winner), c.gameOver) << c.name;
    EXPECT_EQ(flags.items, c.flagsAfter) << c.name;
    EXPECT_EQ(winner, c.winnerAfter) << c.name;
}

const std::vector<Fill> PlayerOneOfTwoHome = {{31, 1, 0}, {21, 2, 0}, {11, 3, 0}};

// The zones to fill follow from the branches owned: three with two players, two with three, one
// with four or six. One piece of another branch among them is enough to prevent a finish. A
// finisher becomes the winner only while none is recorded: with winner 2 on entry, player 5's
// arrival clears that player's flag and leaves 2. Players 0 and 7 have no flag, so flags and
// winner must stay as they were.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckFinished,
    ::testing::Values(
        FinishCase{"two players: player 1 fills all three targets", 2, {1, 1, 0, 0, 0, 0}, 1, 0,
                   PlayerOneOfTwoHome, {0, 1, 0, 0, 0, 0}, 1, true},
        FinishCase{"two players: two targets of three are not enough", 2, {1, 1, 0, 0, 0, 0}, 1, 0,
                   {{31, 1, 0}, {21, 2, 0}}, {1, 1, 0, 0, 0, 0}, 0, false},
        FinishCase{"two players: one foreign piece among the thirty", 2, {1, 1, 0, 0, 0, 0}, 1, 0,
                   {{31, 1, 0}, {21, 2, 0}, {11, 3, 1}}, {1, 1, 0, 0, 0, 0}, 0, false},
        FinishCase{"two players: player 1's targets full, but player 2 is tested", 2, {1, 1, 0, 0, 0, 0}, 2, 0,
                   PlayerOneOfTwoHome, {1, 1, 0, 0, 0, 0}, 0, false},
        FinishCase{"two players: player 2 fills 1-10, 51-60 and 41-50", 2, {1, 1, 0, 0, 0, 0}, 2, 0,
                   {{1, 4, 0}, {51, 5, 0}, {41, 6, 0}}, {1, 0, 0, 0, 0, 0}, 2, true},
        FinishCase{"three players: the first finisher wins, two still play", 3, {1, 1, 1, 0, 0, 0}, 2, 0,
                   {{11, 3, 0}, {1, 4, 0}}, {1, 0, 1, 0, 0, 0}, 2, false},
        FinishCase{"three players: the second finisher ends the game, the winner stays", 3, {1, 0, 1, 0, 0, 0}, 3, 2,
                   {{51, 5, 0}, {41, 6, 0}}, {1, 0, 0, 0, 0, 0}, 2, true},
        FinishCase{"three players: nine own pieces and a foreign one", 3, {1, 1, 1, 0, 0, 0}, 1, 0,
                   {{31, 1, 0}, {21, 2, 1}}, {1, 1, 1, 0, 0, 0}, 0, false},
        FinishCase{"four players: player 2 (branch 3) fills 11-20", 4, {1, 1, 1, 1, 0, 0}, 2, 0, {{11, 3, 0}},
                   {1, 0, 1, 1, 0, 0}, 2, false},
        FinishCase{"four players: unplayed branches on each other's targets do not matter", 4, {1, 1, 1, 1, 0, 0},
                   2, 0, {{11, 3, 0}, {21, 5, 0}, {51, 2, 0}}, {1, 0, 1, 1, 0, 0}, 2, false},
        FinishCase{"four players: branch 4's pieces on branch 1's target", 4, {1, 1, 1, 1, 0, 0}, 1, 0,
                   {{31, 4, 0}}, {1, 1, 1, 1, 0, 0}, 0, false},
        FinishCase{"four players: the third finisher ends the game", 4, {0, 1, 0, 1, 0, 0}, 4, 1, {{41, 6, 0}},
                   {0, 1, 0, 0, 0, 0}, 1, true},
        FinishCase{"six players: player 1", 6, {1, 1, 1, 1, 1, 1}, 1, 0, {{31, 1, 0}}, {0, 1, 1, 1, 1, 1}, 1, false},
        FinishCase{"six players: player 2", 6, {1, 1, 1, 1, 1, 1}, 2, 0, {{21, 2, 0}}, {1, 0, 1, 1, 1, 1}, 2, false},
        FinishCase{"six players: player 3", 6, {1, 1, 1, 1, 1, 1}, 3, 0, {{11, 3, 0}}, {1, 1, 0, 1, 1, 1}, 3, false},
        FinishCase{"six players: player 4", 6, {1, 1, 1, 1, 1, 1}, 4, 0, {{1, 4, 0}}, {1, 1, 1, 0, 1, 1}, 4, false},
        FinishCase{"six players: player 5", 6, {1, 1, 1, 1, 1, 1}, 5, 0, {{51, 5, 0}}, {1, 1, 1, 1, 0, 1}, 5, false},
        FinishCase{"six players: player 6", 6, {1, 1, 1, 1, 1, 1}, 6, 0, {{41, 6, 0}}, {1, 1, 1, 1, 1, 0}, 6, false},
        FinishCase{"six players: player 3 on player 4's target is not home", 6, {1, 1, 1, 1, 1, 1}, 3, 0,
                   {{1, 3, 0}}, {1, 1, 1, 1, 1, 1}, 0, false},
        FinishCase{"six players: a later finisher leaves the winner", 6, {1, 0, 1, 1, 1, 1}, 5, 2, {{51, 5, 0}},
                   {1, 0, 1, 1, 0, 1}, 2, false},
        FinishCase{"six players: the fifth finisher ends the game", 6, {0, 0, 1, 0, 0, 1}, 3, 4, {{11, 3, 0}},
                   {0, 0, 0, 0, 0, 1}, 4, true},
        FinishCase{"a finished player tested again stays out and changes no winner", 3, {1, 0, 1, 0, 0, 0}, 2, 3,
                   {{11, 3, 0}, {1, 4, 0}}, {1, 0, 1, 0, 0, 0}, 3, false},
        FinishCase{"nobody left active is not the end of the game", 2, {0, 0, 0, 0, 0, 0}, 1, 0, {},
                   {0, 0, 0, 0, 0, 0}, 0, false},
        FinishCase{"one active player left before the test ends the game", 3, {0, 1, 0, 0, 0, 0}, 1, 1, {},
                   {0, 1, 0, 0, 0, 0}, 1, true},
        FinishCase{"a player number from a damaged file has no flag to clear", 2, {1, 1, 0, 0, 0, 0}, 0, 0, {},
                   {1, 1, 0, 0, 0, 0}, 0, false},
        FinishCase{"a player number above six has no flag to clear", 2, {1, 1, 0, 0, 0, 0}, 7, 0, {},
                   {1, 1, 0, 0, 0, 0}, 0, false}));

// What advanceTurn finds and what it must leave. The flags are those before the finish test, so a
// mover who is just arriving still has 1.
struct TurnCase {
    const char* name;
    std::int16_t playerCount;
    std::array<std::uint8_t, 6> flags;
    std::int16_t currentPlayer;
    std::int16_t winnerBefore;
    std::vector<Fill> fills;
    std::int16_t nextPlayer;
    std::int16_t winnerAfter;
    bool gameOver;
};

void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }

class AdvanceTurn : public ::testing::TestWithParam<TurnCase> {};

TEST_P(AdvanceTurn, PassesTheTurnOn) {
    const TurnCase& c = GetParam();
    GameState game;
    game.board = boardWith(c.fills);
    game.playerCount = c.playerCount;
    // Only the owners are wanted from this call; the flags in play come from the case.
    ActiveFlags ignored;
    assignBranches(c.playerCount, game.branchOwners, ignored);
    game.activeFlags.items = c.flags;
    game.currentPlayer = c.currentPlayer;
    // No case has 5 as its current player, so a call that left this field alone would show. The 17
    // in pieceHole is the reverse: it must survive the call.
    game.previousPlayer = 5;
    game.winner = c.winnerBefore;
    game.turnState = TurnOver;
    game.pieceHole = 17;
    advanceTurn(game);
    EXPECT_EQ(game.currentPlayer, c.nextPlayer) << c.name;
    EXPECT_EQ(game.previousPlayer, c.currentPlayer) << c.name;
    EXPECT_EQ(game.winner, c.winnerAfter) << c.name;
    EXPECT_EQ(game.gameOver, c.gameOver) << c.name;
    EXPECT_EQ(game.turnState, AwaitSelection) << c.name;
    EXPECT_EQ(game.pieceHole, 17) << c.name;
}

// While the game goes on, the turn passes to the next player with a flag, wrapping at the player
// count: flags 1, 0, 0, 0, 1, 1 lead from 1 to 5. A current player outside the count wraps too: -4
// of three leads to 3, 9 of two to 2. If nobody within the count is active, or the count is
// unusable, the current player stays and the game is over, although checkFinished alone returns
// false when no flag is left.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdvanceTurn,
    ::testing::Values(
        TurnCase{"two players: 1 to 2", 2, {1, 1, 0, 0, 0, 0}, 1, 0, {}, 2, 0, false},
        TurnCase{"two players: 2 back to 1", 2, {1, 1, 0, 0, 0, 0}, 2, 0, {}, 1, 0, false},
        TurnCase{"three players: 2 to 3", 3, {1, 1, 1, 0, 0, 0}, 2, 0, {}, 3, 0, false},
        TurnCase{"six players: 6 back to 1", 6, {1, 1, 1, 1, 1, 1}, 6, 0, {}, 1, 0, false},
        TurnCase{"three players: the finished player 2 is skipped", 3, {1, 0, 1, 0, 0, 0}, 1, 2, {}, 3, 2, false},
        TurnCase{"three players: from 3 round to 1", 3, {1, 0, 1, 0, 0, 0}, 3, 2, {}, 1, 2, false},
        TurnCase{"four players, 2 and 3 finished: 1 to 4", 4, {1, 0, 0, 1, 0, 0}, 1, 2, {}, 4, 2, false},
        TurnCase{"four players, 2 and 3 finished: 4 back to 1", 4, {1, 0, 0, 1, 0, 0}, 4, 2, {}, 1, 2, false},
        TurnCase{"six players: three finished in a row are skipped", 6, {1, 0, 0, 0, 1, 1}, 1, 3, {}, 5, 3, false},
        TurnCase{"three players: the first finisher wins and the turn moves on", 3, {1, 1, 1, 0, 0, 0}, 1, 0,
                 {{31, 1, 0}, {21, 2, 0}}, 2, 1, false},
        TurnCase{"three players: the mover finishing skips nobody else", 3, {1, 1, 1, 0, 0, 0}, 3, 0,
                 {{51, 5, 0}, {41, 6, 0}}, 1, 3, false},
        // The game over: the turn still moves on by one, to a player who may have finished.
        TurnCase{"two players: player 1 home ends the game", 2, {1, 1, 0, 0, 0, 0}, 1, 0,
                 {{31, 1, 0}, {21, 2, 0}, {11, 3, 0}}, 2, 1, true},
        TurnCase{"three players: the second finisher ends the game on a finished player", 3, {0, 1, 1, 0, 0, 0}, 3,
                 1, {{51, 5, 0}, {41, 6, 0}}, 1, 1, true},
        TurnCase{"four players: the last but one finisher", 4, {0, 1, 0, 1, 0, 0}, 2, 1, {{11, 3, 0}}, 3, 1, true},
        // Games a file may hold that no play leads to: the search ends and so does the game.
        TurnCase{"no active player at all", 3, {0, 0, 0, 0, 0, 0}, 2, 1, {}, 2, 1, true},
        TurnCase{"the only active player finishes", 2, {1, 0, 0, 0, 0, 0}, 1, 0, {{31, 1, 0}, {21, 2, 0}, {11, 3, 0}},
                 1, 1, true},
        TurnCase{"the only active players are above the count", 2, {0, 0, 1, 1, 0, 0}, 1, 0, {}, 1, 0, true},
        TurnCase{"a current player of 0 passes to 1", 2, {1, 1, 0, 0, 0, 0}, 0, 0, {}, 1, 0, false},
        TurnCase{"a negative current player passes into the count", 3, {1, 1, 1, 0, 0, 0}, -4, 0, {}, 3, 0,
                 false},
        TurnCase{"a current player above the count passes into it", 2, {1, 1, 0, 0, 0, 0}, 9, 0, {}, 2, 0, false},
        TurnCase{"a player count of 0", 0, {0, 0, 0, 0, 0, 0}, 1, 2, {}, 1, 2, true},
        TurnCase{"a negative player count", -2, {1, 1, 0, 0, 0, 0}, 1, 2, {}, 1, 2, true},
        TurnCase{"a player count above six", 9, {1, 1, 1, 1, 1, 1}, 1, 2, {}, 1, 2, true}));

// A three-player game played turn after turn: the first finisher stays the winner, the others
// go on without them, and the second finisher ends the game.
TEST(AdvanceTurnGame, ThreePlayersToTheEnd) {
    GameState game;
    game.board = boardWith({});
    game.playerCount = 3;
    assignBranches(3, game.branchOwners, game.activeFlags);
    game.currentPlayer = 1;
    std::vector<int> order;
    // One turn as advanceTurn sees it: the given zones are filled, then the turn passes. The mover
    // must be noted before the call changes currentPlayer. Pieces are only added, so player 2's
    // zones stay full to the end.
    auto turn = [&](const std::vector<Fill>& home) {
        for (const Fill& f : home)
            for (int i = 0; i < 10; ++i) game.board[f.zoneFirst + i].occupant = static_cast<std::int16_t>(f.branch);
        order.push_back(game.currentPlayer);
        game.turnState = TurnOver;
        advanceTurn(game);
    };
    turn({});
    turn({{11, 3, 0}, {1, 4, 0}});  // player 2 arrives
    EXPECT_EQ(game.winner, 2);
    EXPECT_FALSE(game.gameOver);
    // These three turns belong to 3, 1 and 3, since player 2 has finished and is skipped.
    turn({});
    turn({});
    turn({});
    EXPECT_FALSE(game.gameOver);
    // Player 1's arrival leaves player 3 as the only one with a flag, which ends the game. The
    // winner was set by the earlier arrival and stays 2.
    turn({{31, 1, 0}, {21, 2, 0}});  // player 1 arrives
    EXPECT_TRUE(game.gameOver);
    EXPECT_EQ(game.winner, 2);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 1, 3, 1}));
    EXPECT_EQ(game.currentPlayer, 2);  // moved on by one, onto a finished player
    EXPECT_EQ(game.previousPlayer, 1);
}

}  // namespace
