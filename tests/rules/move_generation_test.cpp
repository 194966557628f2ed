// The move generator against the move rule: on positions reached by random play, on hand-made
// jumps, and on boards from damaged files.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "rules/move_generation.h"
#include "rules/move_rule.h"
#include "rules/turn_order.h"
#include "tests/support/template_file.h"

using namespace testsupport;

namespace {

GameState newGame(int playerCount) {
    GameState game;
    game.board = templateBoard();
    game.playerCount = static_cast<std::int16_t>(playerCount);
    game.currentPlayer = 1;
    game.turnState = AwaitSelection;
    assignBranches(game.playerCount, game.branchOwners, game.activeFlags);
    return game;
}

// Positions met in random games: the generator picks the turns, so every one is reachable only if
// the generator is right, which the checks below hold it to.
std::vector<Board> randomPositions(int playerCount, int games, int turns, unsigned seed) {
    std::mt19937 random(seed);
    TurnGenerator generator(templateBoard());
    std::vector<TurnMove> moves(MaxPlayerTurns);
    std::vector<Board> positions;
    for (int g = 0; g < games; ++g) {
        GameState game = newGame(playerCount);
        for (int t = 0; t < turns && !game.gameOver; ++t) {
            const int count = generator.playerTurns(game.board, game.branchOwners, game.currentPlayer, moves.data());
            if (count == 0) break;
            const TurnMove move = moves[std::uniform_int_distribution<int>(0, count - 1)(random)];
            movePiece(game.board, move.from, move.to);
            advanceTurn(game);
            if (t % 7 == 6) positions.push_back(game.board);
        }
    }
    return positions;
}

// The holes checkMove allows from `from` in `state` with an empty target, asked about every hole.
std::set<int> ruleTargets(const Board& board, int from, TurnState state, const RuleSet& rules = DefaultRules) {
    std::set<int> targets;
    for (int to = 1; to <= HoleCount; ++to)
        if (board[to].occupant == EmptyHole && checkMove(board, from, to, state, rules)) targets.insert(to);
    return targets;
}

// Every end of a whole turn by the rule alone: first moves, then jumps from every landing.
std::set<int> ruleTurnEnds(Board board, int start, const RuleSet& rules = DefaultRules) {
    std::set<int> ends = ruleTargets(board, start, PieceSelected, rules);
    std::set<int> landed = ruleTargets(board, start, InJumpChain, rules);
    const std::int16_t piece = board[start].occupant;
    board[start].occupant = EmptyHole;
    std::vector<int> pending(landed.begin(), landed.end());
    while (!pending.empty()) {
        const int at = pending.back();
        pending.pop_back();
        board[at].occupant = piece;
        for (int to : ruleTargets(board, at, InJumpChain, rules))
            if (landed.insert(to).second) pending.push_back(to);
        board[at].occupant = EmptyHole;
    }
    ends.insert(landed.begin(), landed.end());
    ends.erase(start);
    return ends;
}

// Plays the path hop by hop with the rule's own questions, as the turn controller would.
::testing::AssertionResult pathIsLegal(Board board, const TurnPath& path, int start, int end,
                                       const RuleSet& rules = DefaultRules) {
    if (path.length < 2 || path.start() != start || path.end() != end)
        return ::testing::AssertionFailure() << "path of length " << path.length << " for " << start << " to " << end;
    for (int i = 1; i < path.length; ++i) {
        const std::int16_t from = path.holes[static_cast<std::size_t>(i - 1)];
        const std::int16_t to = path.holes[static_cast<std::size_t>(i)];
        if (board[to].occupant != EmptyHole)
            return ::testing::AssertionFailure() << "hop " << i << " lands on a piece at " << to;
        const bool jump = checkMove(board, from, to, InJumpChain, rules);
        if (!jump && !(i == 1 && path.length == 2 && checkMove(board, from, to, PieceSelected, rules)))
            return ::testing::AssertionFailure() << "hop " << i << " from " << from << " to " << to << " is illegal";
        movePiece(board, from, to);
    }
    return ::testing::AssertionSuccess();
}

std::set<int> asSet(const std::vector<std::int16_t>& holes) { return {holes.begin(), holes.end()}; }

void expectAgreement(const Board& board, TurnGenerator& generator, int start) {
    const RuleSet& rules = generator.rules();
    const std::string where = "piece in hole " + std::to_string(start);
    for (TurnState state : {PieceSelected, InJumpChain})
        EXPECT_EQ(asSet(reachableHoles(board, static_cast<std::int16_t>(start), state, rules)),
                  ruleTargets(board, start, state, rules))
            << where << " in state " << state;

    std::int16_t ends[HoleCount];
    const int count = generator.turnEnds(board, static_cast<std::int16_t>(start), ends);
    const std::set<int> generated(ends, ends + count);
    EXPECT_EQ(generated.size(), static_cast<std::size_t>(count)) << where << ": a hole listed twice";
    EXPECT_EQ(generated, ruleTurnEnds(board, start, rules)) << where;
    for (int i = 0; i < count; ++i)
        EXPECT_TRUE(pathIsLegal(board, generator.pathTo(ends[i]), start, ends[i], rules)) << where;
}

class AgreesWithTheRule : public ::testing::TestWithParam<int> {};

TEST_P(AgreesWithTheRule, OnRandomlyReachedPositions) {
    const int players = GetParam();
    TurnGenerator generator(templateBoard());
    const std::vector<Board> positions = randomPositions(players, 3, 120, 1000u + static_cast<unsigned>(players));
    ASSERT_GE(positions.size(), 30u);
    for (const Board& board : positions)
        for (int hole = 1; hole <= HoleCount; hole += 2)  // half the pieces keep the run short
            if (board[hole].occupant != EmptyHole) expectAgreement(board, generator, hole);
}

INSTANTIATE_TEST_SUITE_P(PlayerCounts, AgreesWithTheRule, ::testing::Values(2, 3, 4, 6));

// Boards nearly full, with pieces of every branch anywhere: few steps, short jumps, long chains.
std::vector<Board> crowdedPositions(int count, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> percent(0, 99), branch(1, BranchCount);
    std::vector<Board> positions;
    for (int i = 0; i < count; ++i) {
        Board board = templateBoard();
        const int filled = 60 + 35 * i / std::max(1, count - 1);
        for (Hole& h : board) h.occupant = static_cast<std::int16_t>(percent(random) < filled ? branch(random) : EmptyHole);
        positions.push_back(board);
    }
    return positions;
}

// Under every rule set, on boards of each kind: the start for each player count, positions met in
// random games, crowded boards; every piece of every board.
struct PositionSet {
    const char* name;
    std::vector<Board> (*boards)();
};

const PositionSet PositionSets[] = {
    {"Starts", [] {
         std::vector<Board> boards;
         for (int players : {2, 3, 4, 6}) boards.push_back(newGame(players).board);
         return boards;
     }},
    {"MidGame", [] {
         std::vector<Board> boards;
         for (int players : {2, 3, 4, 6})
             for (const Board& board : randomPositions(players, 1, 60, 2000u + static_cast<unsigned>(players)))
                 boards.push_back(board);
         return boards;
     }},
    {"Crowded", [] { return crowdedPositions(12, 31); }},
};

class EveryRuleSetAgrees
    : public ::testing::TestWithParam<std::tuple<std::size_t, std::size_t>> {};

TEST_P(EveryRuleSetAgrees, OnEveryHoleOfEveryBoard) {
    const RuleSet& rules = KnownRuleSets[std::get<0>(GetParam())];
    const PositionSet& set = PositionSets[std::get<1>(GetParam())];
    const std::vector<Board> boards = set.boards();
    ASSERT_FALSE(boards.empty());
    TurnGenerator generator(templateBoard(), rules);
    for (std::size_t b = 0; b < boards.size(); ++b) {
        SCOPED_TRACE(std::string(set.name) + " board " + std::to_string(b));
        for (int hole = 1; hole <= HoleCount; ++hole)
            if (boards[b][hole].occupant != EmptyHole) expectAgreement(boards[b], generator, hole);
    }
}

INSTANTIATE_TEST_SUITE_P(RuleSetsAndBoards, EveryRuleSetAgrees,
                         ::testing::Combine(::testing::Range<std::size_t>(0, KnownRuleSets.size()),
                                            ::testing::Range<std::size_t>(0, std::size(PositionSets))),
                         [](const auto& info) {
                             return "Rules" + std::to_string(std::get<0>(info.param)) +
                                    PositionSets[std::get<1>(info.param)].name;
                         });

TEST(PlayerTurns, AreTheTurnsOfThePiecesThePlayerMayPickUp) {
    GameState game = newGame(4);
    game.board = randomPositions(4, 1, 40, 7).back();
    TurnGenerator generator(game.board);
    std::vector<TurnMove> moves(MaxPlayerTurns);
    for (std::int16_t player = 1; player <= 4; ++player) {
        const int count = generator.playerTurns(game.board, game.branchOwners, player, moves.data());
        std::set<std::pair<int, int>> listed;
        for (int i = 0; i < count; ++i) listed.insert({moves[static_cast<std::size_t>(i)].from, moves[static_cast<std::size_t>(i)].to});
        std::set<std::pair<int, int>> expected;
        for (std::int16_t hole = 1; hole <= HoleCount; ++hole)
            if (mayPickUp(game.board, game.branchOwners, hole, player))
                for (int end : ruleTurnEnds(game.board, hole)) expected.insert({hole, end});
        EXPECT_EQ(listed, expected) << "player " << player;
        EXPECT_EQ(listed.size(), static_cast<std::size_t>(count)) << "player " << player;
    }
    // Branches 2 and 5 belong to nobody in the four-player game.
    EXPECT_EQ(generator.playerTurns(game.board, game.branchOwners, NoOwner, moves.data()), 0);
}

// The hole `n` places along a line of the lattice from `hole`, found from the positions.
int along(const Board& board, int hole, int dx, int dy, int n) {
    return holeAtCorner(board, board[hole].x + n * dx, board[hole].y + n * dy);
}

TEST(LongJumps, LandAsFarBeyondThePieceAsTheyStartBeforeIt) {
    Board board = emptyBoard();
    const int from = holeAtCorner(board, 12, 120);  // the left end of the widest row
    ASSERT_NE(from, 0);
    board[from].occupant = 1;
    board[along(board, from, 50, 0, 3)].occupant = 2;
    // Over the piece three holes away, landing three holes beyond it; the steps around it.
    const std::vector<std::int16_t> targets = reachableHoles(board, static_cast<std::int16_t>(from), PieceSelected);
    EXPECT_NE(std::find(targets.begin(), targets.end(), along(board, from, 50, 0, 6)), targets.end());
    EXPECT_EQ(reachableHoles(board, static_cast<std::int16_t>(from), InJumpChain),
              std::vector<std::int16_t>{static_cast<std::int16_t>(along(board, from, 50, 0, 6))});
    // A second piece between the jumped one and the landing spoils the jump.
    board[along(board, from, 50, 0, 5)].occupant = 3;
    EXPECT_TRUE(reachableHoles(board, static_cast<std::int16_t>(from), InJumpChain).empty());
    // Only a turn state with a selected piece moves it.
    for (TurnState state : {TurnOver, AwaitSelection})
        EXPECT_TRUE(reachableHoles(board, static_cast<std::int16_t>(from), state).empty()) << state;
}

TEST(TurnEnds, ChainOnAndNeverEndWhereTheyStarted) {
    Board board = emptyBoard();
    const int from = holeAtCorner(board, 12, 120);
    board[from].occupant = 1;
    // Two pieces in a row: jump, jump again, and jumping back over the second lands on the first landing.
    board[along(board, from, 50, 0, 1)].occupant = 4;
    board[along(board, from, 50, 0, 3)].occupant = 4;
    TurnGenerator generator(board);
    std::int16_t ends[HoleCount];
    const int count = generator.turnEnds(board, static_cast<std::int16_t>(from), ends);
    const std::set<int> found(ends, ends + count);
    EXPECT_EQ(found.count(from), 0u);
    EXPECT_EQ(found.count(along(board, from, 50, 0, 4)), 1u);
    const TurnPath chain = generator.pathTo(static_cast<std::int16_t>(along(board, from, 50, 0, 4)));
    ASSERT_EQ(chain.length, 3);
    EXPECT_EQ(chain.holes[1], along(board, from, 50, 0, 2));
    const TurnPath step = generator.pathTo(ends[0]);
    EXPECT_EQ(step.length, 2) << "steps come first";
    EXPECT_TRUE(generator.pathTo(static_cast<std::int16_t>(from)).empty());
}

// Links that loop, lead off the board or disagree with the positions.
Board damagedBoard(std::mt19937& random) {
    Board board = templateBoard();
    std::uniform_int_distribution<int> link(-3, HoleCount + 3), hole(1, HoleCount), coin(0, 3);
    for (Hole& h : board) {
        std::int16_t* links[] = {&h.upRight, &h.upLeft, &h.right, &h.left, &h.downRight, &h.downLeft};
        for (std::int16_t* l : links)
            if (coin(random) == 0) *l = static_cast<std::int16_t>(link(random));
        if (coin(random) == 0) h.occupant = static_cast<std::int16_t>(coin(random) == 0 ? 7 : 1 + coin(random));
    }
    // A ring along a row whose positions keep the lattice's spacing: right links going round.
    const int a = hole(random), b = hole(random);
    board[a].right = static_cast<std::int16_t>(b);
    board[b].left = static_cast<std::int16_t>(a);
    board[b].x = static_cast<std::int16_t>(board[a].x + 50);
    board[b].y = board[a].y;
    board[b].right = static_cast<std::int16_t>(a);
    board[a].left = static_cast<std::int16_t>(b);
    return board;
}

TEST(DamagedBoards, GiveOnlyLegalMovesAndEnd) {
    std::mt19937 random(99);
    for (int round = 0; round < 40; ++round) {
        const Board board = damagedBoard(random);
        TurnGenerator generator(board);
        std::int16_t ends[HoleCount];
        for (int start = 1; start <= HoleCount; ++start) {
            const int count = generator.turnEnds(board, static_cast<std::int16_t>(start), ends);
            ASSERT_LE(count, HoleCount);
            for (int i = 0; i < count; ++i) {
                ASSERT_TRUE(isHoleNumber(ends[i]));
                // Whatever the links, the generator follows a line only where the rule would.
                EXPECT_TRUE(pathIsLegal(board, generator.pathTo(ends[i]), start, ends[i])) << "round " << round;
            }
        }
    }
}

}  // namespace
