// The rating list's game: the two branches that play, and each of its ends: all home, the
// equal-turn draw, the blocked goal, a third repetition, the ply limit and no turn to play.
#include <gtest/gtest.h>

#include <vector>

#include "rules/match_game.h"
#include "tests/support/template_file.h"

namespace {

Board twoBranchBoard() { return matchStartBoard(testsupport::templateBoard()); }

// The branch's ten pieces on their goal, but for the one on `hole`, which stands on `instead`.
void homeBut(Board& board, std::int16_t branch, int hole, int instead) {
    for (Hole& h : board)
        if (h.occupant == branch) h.occupant = EmptyHole;
    for (int i = 1; i <= ZoneSize; ++i) board[TargetZoneBase[branch] + i].occupant = branch;
    board[hole].occupant = EmptyHole;
    board[instead].occupant = branch;
}

// The move of the player to move from `from` onto `to`, if there is one.
std::optional<TurnMove> moveOnto(const GameState& game, int from, int to) {
    TurnGenerator generator(game.board, RatingListRules);
    std::vector<TurnMove> moves(MaxPlayerTurns);
    const int count = generator.playerTurns(game.board, game.branchOwners, game.currentPlayer, moves.data());
    for (int i = 0; i < count; ++i)
        if (moves[static_cast<std::size_t>(i)] == TurnMove{static_cast<std::int16_t>(from), static_cast<std::int16_t>(to)}) return moves[static_cast<std::size_t>(i)];
    return std::nullopt;
}

// The goal's hole beside which a piece on the centre stands: the centre hole linked to it.
std::pair<int, int> centreNextToGoal(const Board& board, std::int16_t branch) {
    for (int i = 1; i <= ZoneSize; ++i) {
        const int hole = TargetZoneBase[branch] + i;
        for (const std::int16_t next : {board[hole].upRight, board[hole].upLeft, board[hole].right, board[hole].left,
                                        board[hole].downRight, board[hole].downLeft})
            if (next > 60) return {hole, next};
    }
    return {0, 0};
}

TEST(MatchGame, OnlyTheTwoBranchesPlay) {
    const GameState game = matchGame(twoBranchBoard(), 1);
    for (int hole = 1; hole <= HoleCount; ++hole) {
        const std::int16_t was = testsupport::templateBoard()[hole].occupant;
        EXPECT_EQ(game.board[hole].occupant, was == TopBranch || was == BottomBranch ? was : EmptyHole) << hole;
    }
    EXPECT_EQ(game.branchOwners[TopBranch], 1);
    EXPECT_EQ(game.branchOwners[BottomBranch], 2);
    for (int branch : {2, 3, 5, 6}) EXPECT_EQ(game.branchOwners[branch], NoOwner);
    MatchRecord record(game, 0);
    EXPECT_EQ(record.judge().result, MatchResult::Playing);
}

// Both sides home but for one piece each, standing on the centre hole next to its goal's empty hole.
struct OneShortEach {
    Board board;
    std::pair<int, int> top;     // the top side's empty goal hole and the centre hole beside it
    std::pair<int, int> bottom;  // the bottom side's
};

OneShortEach bothOneShortOfHome() {
    OneShortEach game{twoBranchBoard(), {}, {}};
    game.top = centreNextToGoal(game.board, TopBranch);
    game.bottom = centreNextToGoal(game.board, BottomBranch);
    homeBut(game.board, TopBranch, game.top.first, game.top.second);
    homeBut(game.board, BottomBranch, game.bottom.first, game.bottom.second);
    return game;
}

TEST(MatchGame, SecondFinishingWins) {
    const OneShortEach start = bothOneShortOfHome();
    const auto [hole, centre] = start.bottom;
    MatchRecord record(matchGame(start.board, 2), 41);
    const std::optional<TurnMove> finish = moveOnto(record.game(), centre, hole);
    ASSERT_TRUE(finish);
    const MatchEnd end = record.play(*finish);
    EXPECT_EQ(end.result, MatchResult::SecondWins) << end.reason;
}

TEST(MatchGame, FirstFinishingDrawsWhenTheSecondCanFinishInReply) {
    OneShortEach start = bothOneShortOfHome();
    Board& board = start.board;
    const auto [topHole, topCentre] = start.top;
    const auto [bottomHole, bottomCentre] = start.bottom;
    {
        MatchRecord record(matchGame(board, 1), 60);
        const MatchEnd end = record.play(*moveOnto(record.game(), topCentre, topHole));
        EXPECT_EQ(end.result, MatchResult::Draw);
        EXPECT_STREQ(end.reason, "equal turns");
    }
    // With the second side's last piece far off on a side point, the first wins.
    int far = 11;
    for (int h = 11; h <= 20; ++h)
        if (board[h].x > board[far].x) far = h;
    board[bottomCentre].occupant = EmptyHole;
    board[far].occupant = BottomBranch;
    MatchRecord record(matchGame(board, 1), 60);
    const MatchEnd end = record.play(*moveOnto(record.game(), topCentre, topHole));
    EXPECT_EQ(end.result, MatchResult::FirstWins) << end.reason;
}

TEST(MatchGame, BlockedGoalWinsForItsOwner) {
    Board board = twoBranchBoard();
    // Branch 1's goal full, nine of its own there and one of branch 4's that never left.
    const auto [hole, centre] = centreNextToGoal(board, TopBranch);
    homeBut(board, TopBranch, hole, centre);
    board[centre].occupant = EmptyHole;
    board[hole].occupant = BottomBranch;
    MatchRecord record(matchGame(board, 2), 80);
    const MatchEnd end = record.judge();
    EXPECT_EQ(end.result, MatchResult::FirstWins) << end.reason;
    EXPECT_STREQ(end.reason, "goal blocked");
    // The start position's goals are full of the other's pieces alone: nobody is blocked.
    EXPECT_EQ(MatchRecord(matchGame(twoBranchBoard(), 1), 0).judge().result, MatchResult::Playing);
}

TEST(MatchGame, ThirdRepetitionDraws) {
    MatchRecord record(matchGame(twoBranchBoard(), 1), 0);
    TurnGenerator generator(record.game().board, RatingListRules);
    std::vector<TurnMove> moves(MaxPlayerTurns);
    generator.playerTurns(record.game().board, record.game().branchOwners, 1, moves.data());
    const TurnMove first = moves[0];
    generator.playerTurns(record.game().board, record.game().branchOwners, 2, moves.data());
    const TurnMove second = moves[0];
    MatchEnd end;
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(record.play(first).result, MatchResult::Playing);
        EXPECT_EQ(record.play(second).result, MatchResult::Playing);
        EXPECT_EQ(record.timesSeenAfter(TurnMove{first.to, first.from}), round + 1);
        EXPECT_EQ(record.play(TurnMove{first.to, first.from}).result, MatchResult::Playing);
        end = record.play(TurnMove{second.to, second.from});
    }
    EXPECT_EQ(end.result, MatchResult::Draw);
    EXPECT_STREQ(end.reason, "repetition");
    EXPECT_EQ(record.timesSeen(), 3);
}

TEST(MatchGame, PlyLimitDraws) {
    MatchRecord record(matchGame(twoBranchBoard(), 1), MatchPlyLimit - 1);
    TurnGenerator generator(record.game().board, RatingListRules);
    std::vector<TurnMove> moves(MaxPlayerTurns);
    generator.playerTurns(record.game().board, record.game().branchOwners, 1, moves.data());
    const MatchEnd end = record.play(moves[0]);
    EXPECT_EQ(end.result, MatchResult::Draw);
    EXPECT_STREQ(end.reason, "ply limit");
}

TEST(MatchGame, NoTurnToPlayDraws) {
    Board board = twoBranchBoard();
    for (Hole& h : board)
        if (h.occupant == TopBranch) h.occupant = EmptyHole;
    MatchRecord record(matchGame(board, 1), 3);
    const MatchEnd end = record.judge();
    EXPECT_EQ(end.result, MatchResult::Draw);
    EXPECT_STREQ(end.reason, "no move");
}

}  // namespace
