// The engine's choice: a legal whole turn of the current player's own pieces, the same for the
// same position, level and seed however the thinking is sliced.
#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "engine_fixture.h"

namespace {

using engine::Level;
using engine_test::isLegalTurn;
using engine_test::randomlyPlayed;

// The strong level's own budget is for a release build; under the sanitizers it thinks on a small one.
enum class Tried { Beginner, Medium, SmallStrong };

engine::Thinker thinkerFor(const GameState& game, Tried tried, std::uint32_t seed) {
    switch (tried) {
        case Tried::Beginner: return engine::Thinker(game, Level::Beginner, seed);
        case Tried::Medium: return engine::Thinker(game, Level::Medium, seed);
        case Tried::SmallStrong: break;
    }
    return engine::Thinker(game, engine_test::smallStrongSettings(game.playerCount), seed);
}

TurnPath thinkToTheEnd(engine::Thinker thinker, std::uint32_t slice = 1u << 20) {
    while (!thinker.think(slice)) {
    }
    return thinker.choice();
}

struct Case {
    int players;
    int turns;  // random turns played from the template first
    Tried level;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.players << " players after " << c.turns << " turns, level " << static_cast<int>(c.level);
}

class Choice : public ::testing::TestWithParam<Case> {};

TEST_P(Choice, IsALegalTurnOfTheCurrentPlayer) {
    const Case c = GetParam();
    for (std::uint32_t seed : {3u, 4u}) {
        const GameState game = randomlyPlayed(c.players, c.turns, seed);
        const TurnPath path = thinkToTheEnd(thinkerFor(game, c.level, seed));
        EXPECT_TRUE(isLegalTurn(game, path)) << "player " << game.currentPlayer << ", seed " << seed;
    }
}

// The opening, the middle game with pieces everywhere, and every player count.
INSTANTIATE_TEST_SUITE_P(Positions, Choice,
                         ::testing::Values(Case{2, 0, Tried::Beginner}, Case{2, 31, Tried::Medium},
                                           Case{2, 60, Tried::SmallStrong}, Case{3, 41, Tried::Beginner},
                                           Case{3, 20, Tried::Medium}, Case{3, 90, Tried::SmallStrong},
                                           Case{4, 50, Tried::Medium}, Case{4, 23, Tried::SmallStrong},
                                           Case{6, 70, Tried::Beginner}, Case{6, 35, Tried::Medium},
                                           Case{6, 12, Tried::SmallStrong}));

TEST(Choice, DependsOnlyOnThePositionLevelAndSeed) {
    const GameState game = randomlyPlayed(3, 30, 8);
    for (Level level : {Level::Beginner, Level::Medium}) {
        const TurnPath first = engine::chooseTurn(game, level, 77);
        GameState copy = game;
        // What the position does not hold (names, the mouse, the pace) changes nothing.
        copy.playerNames[1] = "Quelqu'un";
        copy.mouseX = 300;
        copy.pace = 20;
        EXPECT_EQ(engine::chooseTurn(copy, level, 77), first) << static_cast<int>(level);
    }
}

TEST(Choice, IsTheSameHoweverTheThinkingIsSliced) {
    for (const auto& [players, level] :
         {std::pair{2, Tried::SmallStrong}, std::pair{6, Tried::SmallStrong}, std::pair{6, Tried::Medium},
          std::pair{3, Tried::Beginner}}) {
        const GameState game = randomlyPlayed(players, 40, 5);
        const TurnPath whole = thinkToTheEnd(thinkerFor(game, level, 9));
        ASSERT_TRUE(isLegalTurn(game, whole));
        for (std::uint32_t slice : {1u, 37u, 5000u}) {
            engine::Thinker thinker = thinkerFor(game, level, 9);
            EXPECT_TRUE(thinker.choice().empty()) << "no choice before the thinking is over";
            int slices = 1;
            while (!thinker.think(slice)) ++slices;
            EXPECT_EQ(thinker.choice(), whole) << players << " players, slices of " << slice;
            if (slice == 1) {
                EXPECT_GT(slices, 10) << "the work is really cut into slices";
            }
        }
    }
}

TEST(Choice, IsEmptyWhenThePlayerHasNoTurn) {
    GameState game = engine_test::newGame(2);
    // Player 1's pieces are all off the board (as only a damaged file could leave them).
    for (Hole& h : game.board)
        if (h.occupant >= 1 && h.occupant <= 3) h.occupant = EmptyHole;
    for (Tried level : {Tried::Beginner, Tried::Medium, Tried::SmallStrong})
        EXPECT_TRUE(thinkToTheEnd(thinkerFor(game, level, 1)).empty()) << static_cast<int>(level);
    // Nor has a player whose number no table holds.
    for (std::int16_t player : {0, 7, -1}) {
        GameState damaged = engine_test::newGame(2);
        damaged.currentPlayer = player;
        EXPECT_TRUE(engine::chooseTurn(damaged, Level::Strong, 1).empty()) << player;
    }
}

}  // namespace
