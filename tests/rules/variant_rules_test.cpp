// The rules a player may choose: short jumps, the locked goal, anti-blocage, one branch a player at
// two, and the word that names them; each against the game's own rules on the same board.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "rules/board_click.h"
#include "rules/move_generation.h"
#include "rules/move_rule.h"
#include "rules/turn_order.h"
#include "tests/support/template_file.h"

using namespace testsupport;

namespace {

// Sets optional rules against DefaultRules on the same positions and compares the outcomes. Single
// moves are asked of mayMoveTo and reachableHoles, which must agree; a chain is both clicked
// through applyClick and searched by TurnGenerator. Finishing is followed from targetsFilled
// through checkFinished to advanceTurn, on zones filled by boardWith. The last test turns rule
// sets into words and back.
constexpr RuleSet ShortJumps{JumpReach::Short};
// Members are set by position: jump reach, goal lock, anti-block, branches at two players. A new
// member put between them would shift the values given here.
constexpr RuleSet LockedGoals{JumpReach::LongSymmetric, true};
constexpr RuleSet AntiBlock{JumpReach::LongSymmetric, false, true};
constexpr RuleSet OneBranch{JumpReach::LongSymmetric, false, false, TwoPlayerBranches::One};

// Keeps the template's links but none of its pieces. If a hole is listed twice, the later branch
// stands.
Board boardWithPieces(const std::vector<std::pair<int, int>>& pieces) {
    Board board = templateBoard();
    for (Hole& h : board) h.occupant = EmptyHole;
    for (const auto& [hole, branch] : pieces) board[hole].occupant = static_cast<std::int16_t>(branch);
    return board;
}

// The row of thirteen holes just above branch 1's target zone, left to right:
// 47 48 49 50 117 118 119 120 121 27 28 29 30.
struct JumpCase {
    const char* name;
    std::vector<int> others;  // holes holding a piece besides the one in 47
    int to;
    TurnState state;
    bool longRule;
    bool shortRule;
};

void PrintTo(const JumpCase& c, std::ostream* os) { *os << c.name; }

class JumpReachCases : public ::testing::TestWithParam<JumpCase> {};

// The moving piece is branch 1's in 47, the others are branch 4's. Counting the entries demands
// that a reachable hole is listed exactly once and any other not at all.
TEST_P(JumpReachCases, CheckMoveAndTheGeneratorAgreeOnEachReach) {
    const JumpCase& c = GetParam();
    std::vector<std::pair<int, int>> pieces{{47, 1}};
    for (int hole : c.others) pieces.push_back({hole, 4});
    const Board board = boardWithPieces(pieces);
    for (const auto& [rules, expected] : {std::pair{DefaultRules, c.longRule}, std::pair{ShortJumps, c.shortRule}}) {
        EXPECT_EQ(mayMoveTo(board, 47, static_cast<std::int16_t>(c.to), c.state, rules), expected);
        const std::vector<std::int16_t> reached = reachableHoles(board, 47, c.state, rules);
        EXPECT_EQ(std::count(reached.begin(), reached.end(), c.to), expected ? 1 : 0);
    }
}

// With 47 as place 0, a long jump lands as far beyond the piece as it started before it: over 117
// at place 4 to 121 at place 8, but not over 48 at place 1 to 117. The short rule allows only
// place 2. Behind pieces in 48 and 49, hole 50 mirrors neither. A taken hole is closed to both
// rules, and a step is open after the selection but not within a chain.
INSTANTIATE_TEST_SUITE_P(
    Cases, JumpReachCases,
    ::testing::Values(JumpCase{"over the neighbour onto the hole beyond", {48}, 49, InJumpChain, true, true},
                      JumpCase{"over a piece one hole away, two beyond it", {49}, 117, InJumpChain, true, false},
                      JumpCase{"over a piece three holes away, to the eighth", {117}, 121, InJumpChain, true, false},
                      JumpCase{"over the neighbour but further than beyond it", {48}, 117, InJumpChain, false, false},
                      JumpCase{"over the neighbour onto a piece", {48, 49}, 49, InJumpChain, false, false},
                      JumpCase{"over two pieces side by side", {48, 49}, 50, InJumpChain, false, false},
                      JumpCase{"a step right after the selection", {}, 48, PieceSelected, true, true},
                      JumpCase{"a step inside a chain", {}, 48, InJumpChain, false, false},
                      JumpCase{"a short jump right after the selection", {48}, 49, PieceSelected, true, true}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// Branch 1's target zone is 31-40 at the bottom point: 31 32 33 34 on its top row, 35 36 37 below,
// then 38 39 and the tip 40; the row above it is 117 118 119 120 121.
struct LockCase {
    const char* name;
    std::vector<std::pair<int, int>> pieces;  // the moving piece first
    int to;
    TurnState state;
    bool unlocked;
    bool locked;
};

void PrintTo(const LockCase& c, std::ostream* os) { *os << c.name; }

class GoalLockCases : public ::testing::TestWithParam<LockCase> {};

TEST_P(GoalLockCases, KeepAPieceOnItsTargetZoneOnceThere) {
    const LockCase& c = GetParam();
    const Board board = boardWithPieces(c.pieces);
    const auto from = static_cast<std::int16_t>(c.pieces.front().first);
    for (const auto& [rules, expected] : {std::pair{DefaultRules, c.unlocked}, std::pair{LockedGoals, c.locked}}) {
        EXPECT_EQ(mayMoveTo(board, from, static_cast<std::int16_t>(c.to), c.state, rules), expected);
        const std::vector<std::int16_t> reached = reachableHoles(board, from, c.state, rules);
        EXPECT_EQ(std::count(reached.begin(), reached.end(), c.to), expected ? 1 : 0);
    }
}

// The lock concerns a piece on its own branch's target zone: branch 1 may enter 31 to 40 and move
// about there, but not leave. Branch 4 starts on these same holes, so a lock on every piece there
// would keep it from getting out.
INSTANTIATE_TEST_SUITE_P(
    Cases, GoalLockCases,
    ::testing::Values(LockCase{"a step inside the zone", {{35, 1}}, 31, PieceSelected, true, true},
                      LockCase{"a step out of the zone", {{31, 1}}, 117, PieceSelected, true, false},
                      LockCase{"a jump out of the zone", {{36, 1}, {32, 4}}, 118, InJumpChain, true, false},
                      LockCase{"a jump into the zone", {{118, 1}, {32, 4}}, 36, InJumpChain, true, true},
                      LockCase{"a jump inside the zone", {{31, 1}, {32, 4}}, 33, InJumpChain, true, true},
                      LockCase{"another branch's piece leaves the zone freely", {{31, 4}}, 117, PieceSelected, true, true},
                      LockCase{"a piece on another branch's zone is free", {{21, 1}, {22, 4}}, 24, InJumpChain, true, true}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// A chain that jumps into the zone may not jump out again: 118 over 32 to 36, then over 33 to 120.
TEST(GoalLock, HoldsWithinAChain) {
    const Board start = boardWithPieces({{118, 1}, {32, 4}, {33, 4}});
    for (const auto& [rules, leaves] : {std::pair{DefaultRules, true}, std::pair{LockedGoals, false}}) {
        GameState game;
        game.board = start;
        game.rules = rules;
        game.playerCount = 2;
        assignBranches(2, game.branchOwners, game.activeFlags);
        game.currentPlayer = 1;
        game.turnState = AwaitSelection;
        // Each click builds on the one before, so a failure here ends the test. A last argument of
        // 2 makes a jump that leaves the chain open, 1 makes one that ends the turn.
        ASSERT_EQ(applyClick(game, 118, 1).kind, ClickKind::Selected);
        ASSERT_EQ(applyClick(game, 36, 2).kind, ClickKind::Jumped);
        EXPECT_EQ(applyClick(game, 120, 1).kind == ClickKind::JumpedAndEnded, leaves);
        EXPECT_EQ(game.board[120].occupant == 1, leaves);

        // The generator is built on the template's board and gets the position separately. Hole 36
        // must be an end in both passes, since the chain may stop there; 120 only without the
        // lock.
        TurnGenerator generator(templateBoard(), rules);
        std::int16_t ends[HoleCount];
        const int count = generator.turnEnds(start, 118, ends);
        const std::set<int> found(ends, ends + count);
        EXPECT_TRUE(found.count(36));
        EXPECT_EQ(found.count(120), leaves ? 1u : 0u);
    }
}

// Targets: branch 1 -> 31, 2 -> 21, 3 -> 11, 4 -> 1, 5 -> 51, 6 -> 41.
struct Fill {
    int zoneFirst;
    int branch;
    std::vector<int> others;  // the branches of the zone's last holes, in place of its own
};

// The listed branches take the zone's last holes in order: {31, 1, {4}} puts branch 1 on 31 to 39
// and branch 4 on 40. The list may have at most ZoneSize entries, or own turns negative.
Board boardWith(const std::vector<Fill>& fills) {
    Board board = templateBoard();
    for (Hole& h : board) h.occupant = EmptyHole;
    for (const Fill& f : fills) {
        const int own = ZoneSize - static_cast<int>(f.others.size());
        for (int i = 0; i < ZoneSize; ++i)
            board[f.zoneFirst + i].occupant =
                static_cast<std::int16_t>(i < own ? f.branch : f.others[static_cast<std::size_t>(i - own)]);
    }
    return board;
}

struct BlockCase {
    const char* name;
    int players;
    RuleSet branches;  // only its branch count matters
    int player;
    std::vector<Fill> fills;
    bool withoutAntiBlock;
    bool withAntiBlock;
};

void PrintTo(const BlockCase& c, std::ostream* os) { *os << c.name; }

class AntiBlockCases : public ::testing::TestWithParam<BlockCase> {};

// One board is asked twice, with antiBlock switched on in between. checkFinished then runs with it
// on, so filled zones must also show as a winner and a cleared flag.
TEST_P(AntiBlockCases, FinishAPlayerWhoseFullZoneHoldsABlocker) {
    const BlockCase& c = GetParam();
    BranchOwners owners;
    ActiveFlags flags;
    assignBranches(static_cast<std::int16_t>(c.players), owners, flags, c.branches);
    const Board board = boardWith(c.fills);
    RuleSet rules = c.branches;
    EXPECT_EQ(targetsFilled(board, owners, static_cast<std::int16_t>(c.player), rules), c.withoutAntiBlock);
    rules.antiBlock = true;
    EXPECT_EQ(targetsFilled(board, owners, static_cast<std::int16_t>(c.player), rules), c.withAntiBlock);
    std::int16_t winner = 0;
    checkFinished(board, owners, flags, static_cast<std::int16_t>(c.player), winner, rules);
    EXPECT_EQ(winner == c.player, c.withAntiBlock);
    // This index is the player number itself, from 1, while items counts from 0.
    EXPECT_EQ(flags[c.player] == 0, c.withAntiBlock);
}

// With anti-blocage a zone is done when no hole is empty, at least one piece is its own branch's,
// and the rest are other players' or unplayed branches'. All of the player's zones must pass: a
// blocker in 31 to 40 does not help at two players with three branches while the other two are
// empty. A zone holding only branch 4 is not done, nor is branch 1's zone with player 1's own
// branch 2 in it.
INSTANTIATE_TEST_SUITE_P(
    Cases, AntiBlockCases,
    ::testing::Values(
        BlockCase{"two players of one branch: nine home and a blocker", 2, OneBranch, 1, {{31, 1, {4}}}, false, true},
        BlockCase{"two players of one branch: all ten home", 2, OneBranch, 1, {{31, 1, {}}}, true, true},
        BlockCase{"two players of one branch: nine home and a hole", 2, OneBranch, 1, {{31, 1, {-1}}}, false, false},
        BlockCase{"two players: the zone still full of the opponent's start", 2, OneBranch, 1, {{31, 4, {}}}, false, false},
        BlockCase{"two players of three branches: twenty-nine home and a blocker", 2, DefaultRules, 1,
                  {{31, 1, {}}, {21, 2, {}}, {11, 3, {5}}}, false, true},
        BlockCase{"two players of three branches: one zone full with a blocker is not all", 2, DefaultRules, 1,
                  {{31, 1, {4}}}, false, false},
        BlockCase{"two players of three branches: the player's own other branch is no blocker", 2, DefaultRules, 1,
                  {{31, 1, {2}}, {21, 2, {}}, {11, 3, {4}}}, false, false},
        BlockCase{"three players: a still racing player's piece blocks", 3, DefaultRules, 1,
                  {{31, 1, {4}}, {21, 2, {}}}, false, true},
        BlockCase{"three players: the blocked player is the one asked", 3, DefaultRules, 2,
                  {{31, 1, {4}}, {21, 2, {}}}, false, false},
        BlockCase{"six players: player 4's piece in player 1's zone", 6, DefaultRules, 1, {{31, 1, {4}}}, false, true},
        BlockCase{"six players: three different blockers", 6, DefaultRules, 3, {{11, 3, {2, 5, 6}}}, false, true},
        BlockCase{"six players: a blocker and a hole", 6, DefaultRules, 3, {{11, 3, {2, -1}}}, false, false},
        BlockCase{"four players: an unplayed branch's piece blocks too", 4, DefaultRules, 1, {{31, 1, {5}}}, false, true}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// The turn of the blocker itself may close the block: with anti-blocage the blocked player is
// finished after it, without waiting for a turn of their own.
TEST(AntiBlock, FinishesTheBlockedPlayerAfterAnyonesTurn) {
    // The pass without the rule is the control: the same board and the same turn must then finish
    // nobody.
    for (const bool antiBlock : {false, true}) {
        GameState game;
        game.rules = AntiBlock;
        game.rules.antiBlock = antiBlock;
        game.playerCount = 3;
        assignBranches(3, game.branchOwners, game.activeFlags, game.rules);
        // Hole 40 holds player 2's branch 4, the rest of 31 to 40 is branch 1's, and 21 to 30 are
        // all branch 2's, so only the blocker keeps player 1 from being home.
        game.board = boardWith({{31, 1, {4}}, {21, 2, {}}});
        game.currentPlayer = 2;  // player 2 has just moved the blocker in
        advanceTurn(game);
        EXPECT_EQ(game.activeFlags[1] == 0, antiBlock);
        EXPECT_EQ(game.winner, antiBlock ? 1 : 0);
        // Players 2 and 3 are active in both passes, so the turn goes from 2 to 3 and the game is
        // not over.
        EXPECT_EQ(game.currentPlayer, 3);
        EXPECT_FALSE(game.gameOver);
    }
}

// At the start each target zone is full of the opposite branch's pieces. Without the demand for at
// least one piece of the zone's own branch, everybody would count as finished at once.
TEST(AntiBlock, NobodyFinishesAtTheStart) {
    for (const int players : {2, 3, 4, 6}) {
        GameState game;
        game.rules = AntiBlock;
        game.playerCount = static_cast<std::int16_t>(players);
        game.board = templateBoard();
        assignBranches(game.playerCount, game.branchOwners, game.activeFlags, game.rules);
        game.currentPlayer = 1;
        for (int turn = 0; turn < players; ++turn) advanceTurn(game);
        EXPECT_EQ(game.winner, 0) << players << " players";
    }
}

TEST(OneBranch, GivesTopAndBottomAtTwoPlayersOnly) {
    BranchOwners owners;
    ActiveFlags flags;
    // The two players sit opposite each other on branches 1 and 4, and the other four branches
    // have no owner. With three players the rule changes nothing: two branches each.
    assignBranches(2, owners, flags, OneBranch);
    EXPECT_EQ(owners.items, (std::array<std::int16_t, 6>{1, NoOwner, NoOwner, 2, NoOwner, NoOwner}));
    EXPECT_EQ(flags.items, (std::array<std::uint8_t, 6>{1, 1, 0, 0, 0, 0}));
    BranchOwners three;
    assignBranches(3, three, flags, OneBranch);
    EXPECT_EQ(three.items, (std::array<std::int16_t, 6>{1, 1, 2, 2, 3, 3}));

    Board board = templateBoard();
    clearUnplayedBranches(board, owners, 2, OneBranch);
    int top = 0, bottom = 0, others = 0;
    for (int hole = 1; hole <= HoleCount; ++hole) {
        const int occupant = board[hole].occupant;
        if (occupant == 1) {
            // The comparison adds 1 or 0, so a piece counts only on its start zone. Ten, ten and
            // none means that the other forty pieces are gone.
            top += hole <= 10;
        } else if (occupant == 4) {
            bottom += hole > 30 && hole <= 40;
        } else if (occupant != EmptyHole) {
            ++others;
        }
    }
    EXPECT_EQ(std::tuple(top, bottom, others), std::tuple(10, 10, 0));

    // The four-player game keeps its two unplayed branches on the board, as it always did.
    Board four = templateBoard();
    BranchOwners fourOwners;
    assignBranches(4, fourOwners, flags, OneBranch);
    clearUnplayedBranches(four, fourOwners, 4, OneBranch);
    EXPECT_EQ(four, templateBoard());
    Board threeBranches = templateBoard();
    // owners still leaves four branches without an owner, yet nothing is removed: the rule set
    // decides, and DefaultRules keeps all sixty pieces.
    clearUnplayedBranches(threeBranches, owners, 2, DefaultRules);
    EXPECT_EQ(threeBranches, templateBoard());
}

struct WordCase {
    const char* word;
    std::optional<RuleSet> rules;
};

// A word lists switches between commas, in any order when read and in one fixed order when
// written. It is refused as a whole if a part is repeated, unknown, empty or differently
// capitalised, or if a blank stands in it.
TEST(RuleSetWord, NamesEachSwitchInOneOrder) {
    const WordCase cases[] = {
        {"", std::nullopt},
        {"short", ShortJumps},
        {"lock", LockedGoals},
        {"antiblock", AntiBlock},
        {"onebranch", OneBranch},
        {"short,lock,antiblock,onebranch", RatingListRules},
        {"onebranch,short,antiblock,lock", RatingListRules},
        {"short,short", std::nullopt},
        {"long", std::nullopt},
        {"short,", std::nullopt},
        {",short", std::nullopt},
        {"Short", std::nullopt},
        {"short lock", std::nullopt},
    };
    for (const WordCase& c : cases) EXPECT_EQ(readRuleSetWord(c.word), c.rules) << '"' << c.word << '"';
    EXPECT_EQ(ruleSetWord(DefaultRules), "");
    EXPECT_EQ(ruleSetWord(RatingListRules), "short,lock,antiblock,onebranch");
    std::set<std::string> words;
    for (const RuleSet& rules : KnownRuleSets) {
        const std::string word = ruleSetWord(rules);
        // insert reports false for a word it already has, so two known rule sets that share a word
        // fail here.
        EXPECT_TRUE(words.insert(word).second) << word;
        // The default set is written as an empty word, which the reader refuses, so it has no way
        // back and is left out.
        if (rules != DefaultRules) {
            EXPECT_EQ(readRuleSetWord(word), rules) << word;
        }
    }
    EXPECT_EQ(KnownRuleSets.front(), DefaultRules);
}

}  // namespace
