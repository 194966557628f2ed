// The strong level must not wall in for good the opponent's last pieces that still sit on its own
// target zone: when only it can open the wall, it makes room for them to come out.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "engine/distances.h"
#include "engine/engine.h"
#include "engine_fixture.h"
#include "rules/move_generation.h"
#include "rules/turn_order.h"

namespace {

using engine_test::isLegalTurn;
using engine_test::newGame;
using engine_test::play;

// A board drawn as the benchmark draws it: one line per row of holes, each piece its branch's
// digit at the hole's column, '.' for an empty hole.
Board drawnBoard(const std::string& drawing) {
    Board board = newGame(2).board;
    std::map<int, std::map<int, int>> rows;
    for (int hole = 1; hole <= HoleCount; ++hole) rows[board[hole].y][board[hole].x] = hole;
    std::istringstream lines(drawing);
    std::string line;
    for (const auto& [y, row] : rows) {
        std::getline(lines, line);
        for (const auto& [x, hole] : row) {
            const std::size_t column = static_cast<std::size_t>((x - 12) / 25);
            const char c = column < line.size() ? line[column] : '?';
            board[hole].occupant = c == '.' ? EmptyHole : static_cast<std::int16_t>(c - '0');
        }
    }
    return board;
}

// Two games of the strong level against a greedy player that stopped here: branch 6's last four
// pieces (upper right) and branch 5's (lower right) still on their start zones, the strong
// player's target zones, every way forward out held by its pieces waiting to go in.
const char* const Walled[] = {
    "            4              \n"
    "           4 4             \n"
    "          4 4 4            \n"
    "         4 4 4 4           \n"
    "5 5 5 5 . . . . . 3 3 6 2  \n"
    " 5 5 5 . . . . 3 3 6 3 6   \n"
    "  5 5 . . . . . . 3 3 6    \n"
    "   5 . . . . . . 3 . 3     \n"
    "    . . . . . . . . 3      \n"
    "   . . . . . . . . . 2     \n"
    "  6 . . . . . . . . . 2    \n"
    " 6 6 . . . . . . . 2 2 2   \n"
    "6 6 6 . . . . . . 2 2 2 2  \n"
    "         1 1 1 1           \n"
    "          1 1 1            \n"
    "           1 1             \n"
    "            1              \n",
    "            4              \n"
    "           4 4             \n"
    "          4 4 4            \n"
    "         4 4 4 4           \n"
    "5 5 5 . . . . . . 3 3 3 3  \n"
    " 5 5 . . . . . . . 3 3 3   \n"
    "  5 . . . . . . . . 3 3    \n"
    "   . . . . . . . . . .     \n"
    "    . . . . . . . . 3      \n"
    "   6 . . . . . . . 2 2     \n"
    "  6 6 . . . . . . 2 2 5    \n"
    " 6 6 6 6 . . . . 2 2 2 5   \n"
    "6 6 6 . . . . . 2 2 5 2 5  \n"
    "         1 1 1 1           \n"
    "          1 1 1            \n"
    "           1 1             \n"
    "            1              \n",
};

bool onTargetOfPlayerOne(const GameState& game, int hole) {
    for (int branch = 1; branch <= BranchCount; ++branch)
        if (game.branchOwners[branch] == 1 && hole > TargetZoneBase[branch] && hole <= TargetZoneBase[branch] + ZoneSize)
            return true;
    return false;
}

// The greedy player: the turn that brings a piece the most steps nearer its target zone.
TurnPath greedyTurn(GameState& game) {
    TurnGenerator generator(game.board);
    const engine::Distances distances(game.board, generator.tables());
    std::vector<TurnMove> moves(MaxPlayerTurns);
    const int count = generator.playerTurns(game.board, game.branchOwners, game.currentPlayer, moves.data());
    TurnMove best = moves[0];
    int bestGain = -1000;
    for (int i = 0; i < count; ++i) {
        const TurnMove m = moves[static_cast<std::size_t>(i)];
        const int branch = game.board[m.from].occupant;
        const int gain = distances(branch, m.from) - distances(branch, m.to);
        if (gain > bestGain) best = m, bestGain = gain;
    }
    return generator.pathOf(game.board, best);
}

TEST(Wall, StrongLevelLetsTheLastOpponentPiecesOut) {
    for (const char* drawing : Walled) {
        GameState game = newGame(2);
        game.board = drawnBoard(drawing);
        // Today only a shuffle at home is left to the greedy player: its pieces on the strong
        // player's target zones have no turn forward.
        bool out = false;
        for (int turn = 0; turn < 8 && !out; ++turn) {
            const TurnPath mine = engine::chooseTurn(game, engine::Level::Strong, static_cast<std::uint32_t>(turn));
            ASSERT_TRUE(isLegalTurn(game, mine));
            play(game, mine);
            advanceTurn(game);
            const TurnPath theirs = greedyTurn(game);
            ASSERT_TRUE(isLegalTurn(game, theirs));
            out = onTargetOfPlayerOne(game, theirs.start()) && !onTargetOfPlayerOne(game, theirs.end());
            play(game, theirs);
            advanceTurn(game);
        }
        EXPECT_TRUE(out) << "no opponent piece came out of the strong player's target zones in eight turns:\n" << drawing;
    }
}

}  // namespace
