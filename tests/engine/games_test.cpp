// Whole games by the engine: it takes a finish when it has one, brings every piece home alone on
// the board, and games between computers end, at every player count.
#include <gtest/gtest.h>

#include <random>

#include "engine/engine.h"
#include "engine_fixture.h"
#include "rules/move_generation.h"
#include "rules/turn_order.h"
#include "tests/support/template_file.h"

namespace {

using engine::Level;
using engine_test::isLegalTurn;
using engine_test::newGame;
using engine_test::play;

bool home(const GameState& game, int player) {
    ActiveFlags flags = game.activeFlags;
    std::int16_t winner = 0;
    checkFinished(game.board, game.branchOwners, flags, static_cast<std::int16_t>(player), winner);
    return winner == player;
}

// Every branch on its target zone, the pieces of opposite branches having changed places; then
// one piece of `player`'s and one of `other`'s step out onto the centre, and everybody else has
// finished.
GameState oneStepFromHome(int players, int player, int other) {
    GameState game = newGame(players);
    for (int branch = 1; branch <= BranchCount; ++branch)
        for (int i = 1; i <= ZoneSize; ++i) game.board[TargetZoneBase[branch] + i].occupant = static_cast<std::int16_t>(branch);
    const auto stepOut = [&](int p) {
        for (int branch = 1; branch <= BranchCount; ++branch) {
            if (game.branchOwners[branch] != p) continue;
            for (int hole = TargetZoneBase[branch] + 1; hole <= TargetZoneBase[branch] + ZoneSize; ++hole) {
                for (std::int16_t to : reachableHoles(game.board, static_cast<std::int16_t>(hole), PieceSelected)) {
                    if (to <= BranchCount * ZoneSize) continue;  // onto the centre
                    movePiece(game.board, static_cast<std::int16_t>(hole), to);
                    return;
                }
            }
        }
    };
    stepOut(player);
    stepOut(other);
    // The others have finished already, the first of them has won.
    for (int p = 1; p <= players; ++p) {
        if (p == player || p == other) continue;
        game.activeFlags[p] = 0;
        if (game.winner == 0) game.winner = static_cast<std::int16_t>(p);
    }
    game.currentPlayer = static_cast<std::int16_t>(player);
    return game;
}

TEST(FinishInOne, IsTakenAtEveryLevel) {
    for (const auto& [players, player, other] : {std::tuple{2, 1, 2}, std::tuple{3, 2, 3}, std::tuple{6, 5, 4}}) {
        const GameState game = oneStepFromHome(players, player, other);
        ASSERT_FALSE(home(game, player));
        for (Level level : {Level::Beginner, Level::Medium, Level::Strong}) {
            const TurnPath path = engine::chooseTurn(game, level, 11);
            ASSERT_TRUE(isLegalTurn(game, path));
            GameState after = game;
            play(after, path);
            EXPECT_TRUE(home(after, player)) << players << " players, level " << static_cast<int>(level);
        }
    }
}

// Branch 1 alone: its player moves again and again until the ten pieces fill the target zone.
int crossingAlone(const engine::LevelSettings& settings, int cap) {
    GameState game = newGame(6);
    for (Hole& h : game.board)
        if (h.occupant != 1) h.occupant = EmptyHole;
    int turns = 0;
    while (!home(game, 1) && turns < cap) {
        engine::Thinker thinker(game, settings, static_cast<std::uint32_t>(turns));
        while (!thinker.think(1u << 20)) {
        }
        const TurnPath path = thinker.choice();
        if (!isLegalTurn(game, path)) break;
        play(game, path);
        ++turns;
    }
    return turns;
}

TEST(AloneOnTheBoard, TheStrongRacePlanCrossesInFewTurns) {
    // A narrower plan than the level's keeps the test quick; it still crosses in far fewer turns
    // than the 43 of taking the best gain each turn.
    engine::LevelSettings settings = engine::settingsFor(Level::Strong, 6);
    settings.race.width = 40;
    EXPECT_LE(crossingAlone(settings, 60), 27);
}

TEST(AloneOnTheBoard, EvenOneTurnAheadBringsEveryPieceHome) {
    EXPECT_LT(crossingAlone(engine_test::quickSettings(6), 120), 120);
}

// Every seat a computer, from the template to the end of the game: the one-turn look of the
// weakest level, and the race plans of the others on a small budget.
struct Seats {
    int players;
    bool racePlans;
};

void PrintTo(const Seats& s, std::ostream* os) { *os << s.players << " players, " << (s.racePlans ? "race plans" : "one turn"); }

class AllComputerGame : public ::testing::TestWithParam<Seats> {};

TEST_P(AllComputerGame, Ends) {
    const auto [players, racePlans] = GetParam();
    GameState game = newGame(players);
    std::mt19937 random(static_cast<std::uint32_t>(players));
    const engine::LevelSettings settings =
        racePlans ? engine_test::smallStrongSettings(players) : engine_test::quickSettings(players);
    const int turns = engine_test::playComputerTurns(game, settings, random, 250 * players);
    EXPECT_TRUE(game.gameOver) << "still going after " << turns << " turns";
    EXPECT_NE(game.winner, 0);
}

INSTANTIATE_TEST_SUITE_P(PlayerCounts, AllComputerGame,
                         ::testing::Values(Seats{2, false}, Seats{3, false}, Seats{4, false}, Seats{6, false},
                                           Seats{2, true}, Seats{6, true}));

TEST(DamagedBoard, StillGivesALegalTurnOrNone) {
    std::mt19937 random(5);
    for (int round = 0; round < 5; ++round) {
        GameState game = engine_test::randomlyPlayed(4, 20, static_cast<std::uint32_t>(round));
        std::uniform_int_distribution<int> link(-2, HoleCount + 2), hole(1, HoleCount);
        for (int i = 0; i < 40; ++i) game.board[hole(random)].right = static_cast<std::int16_t>(link(random));
        for (int i = 0; i < 10; ++i) game.board[hole(random)].y = static_cast<std::int16_t>(hole(random));
        const TurnPath path = engine::chooseTurn(game, Level::Medium, 1);
        if (!path.empty()) {
            EXPECT_TRUE(isLegalTurn(game, path)) << "round " << round;
        }
    }
}

}  // namespace
