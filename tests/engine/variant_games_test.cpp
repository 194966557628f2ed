// The engine under every rule set a player may choose: each level's turn is one those rules
// allow, a finish by anti-blocage is taken, and whole games end.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "engine/engine.h"
#include "engine_fixture.h"
#include "rules/turn_order.h"

namespace {

using engine::Level;
using engine_test::isLegalTurn;
using engine_test::newGame;
using engine_test::play;

std::string named(const RuleSet& rules) { return "rules \"" + ruleSetWord(rules) + "\""; }

class EveryRuleSet : public ::testing::TestWithParam<std::size_t> {};

TEST_P(EveryRuleSet, EveryLevelPlaysATurnTheRulesAllow) {
    const RuleSet& rules = KnownRuleSets[GetParam()];
    for (const int players : {2, 3}) {
        // The start, and a game some turns on, where pieces have reached their zones under a lock.
        for (const GameState& game : {newGame(players, rules), engine_test::randomlyPlayed(players, 90, 7, rules)}) {
            if (game.gameOver) continue;
            for (Level level : {Level::Beginner, Level::Medium, Level::Strong}) {
                const TurnPath path = engine::chooseTurn(game, level, 3);
                EXPECT_TRUE(isLegalTurn(game, path)) << named(rules) << ", " << players << " players, level "
                                                     << static_cast<int>(level);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(RuleSets, EveryRuleSet, ::testing::Range<std::size_t>(0, KnownRuleSets.size()),
                         [](const auto& info) { return "Rules" + std::to_string(info.param); });

// Player 1 of one branch has eight pieces on its zone and one beside it, player 2 a piece on the
// zone that never left: stepping the last piece in fills the zone with a blocker among its own,
// which finishes by anti-blocage and only by it.
TEST(AntiBlockFinish, IsTakenAtEveryLevel) {
    RuleSet rules = RatingListRules;
    GameState game = newGame(2, rules);
    for (Hole& h : game.board) h.occupant = EmptyHole;
    // Branch 1's zone is 31-40: 31 is empty, player 1's last piece stands beside it on 117, and
    // the zone's hole 34 holds player 2's piece.
    for (int hole = 32; hole <= 40; ++hole) game.board[hole].occupant = hole == 34 ? 4 : 1;
    game.board[117].occupant = 1;
    for (int hole = 1; hole <= 9; ++hole) game.board[hole].occupant = 4;
    game.currentPlayer = 1;
    for (Level level : {Level::Beginner, Level::Medium, Level::Strong}) {
        const TurnPath path = engine::chooseTurn(game, level, 5);
        ASSERT_TRUE(isLegalTurn(game, path));
        GameState after = game;
        play(after, path);
        advanceTurn(after);
        EXPECT_EQ(after.winner, 1) << "level " << static_cast<int>(level);
        EXPECT_TRUE(after.gameOver);
    }
}

struct VariantGame {
    const char* name;
    int players;
    RuleSet rules;
};

void PrintTo(const VariantGame& g, std::ostream* os) { *os << g.name; }

class AllComputerVariantGame : public ::testing::TestWithParam<VariantGame> {};

TEST_P(AllComputerVariantGame, EndsWithAWinner) {
    const VariantGame& g = GetParam();
    GameState game = newGame(g.players, g.rules);
    std::mt19937 random(static_cast<std::uint32_t>(g.players));
    const engine::LevelSettings settings = engine_test::quickSettings(g.players);
    const int turns = engine_test::playComputerTurns(game, settings, random, 400 * g.players);
    EXPECT_TRUE(game.gameOver) << "still going after " << turns << " turns";
    EXPECT_NE(game.winner, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Games, AllComputerVariantGame,
    ::testing::Values(VariantGame{"RatingList", 2, RatingListRules},
                      VariantGame{"ShortJumpsThreePlayers", 3, RuleSet{JumpReach::Short}},
                      VariantGame{"LockedAntiBlockSixPlayers", 6, RuleSet{JumpReach::LongSymmetric, true, true}},
                      VariantGame{"OneBranchLongJumps", 2, RuleSet{JumpReach::LongSymmetric, false, false, TwoPlayerBranches::One}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
