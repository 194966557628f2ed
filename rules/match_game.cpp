// The rating list's game: two players of one branch each, and the ends it has beyond the game's own finish.
#include "rules/match_game.h"

#include <algorithm>

#include "rules/turn_order.h"

namespace {

// Meant for seats 1 and 2 only: any value other than 1 gives 1.
std::int16_t otherPlayer(std::int16_t player) { return player == 1 ? 2 : 1; }

MatchResult winOf(std::int16_t player) { return player == 1 ? MatchResult::FirstWins : MatchResult::SecondWins; }

}  // namespace

// The owners worked out here only tell which branches to clear; matchGame assigns them afresh for
// the game itself.
Board matchStartBoard(const Board& templateBoard) {
    Board board = templateBoard;
    BranchOwners owners{};
    ActiveFlags flags{};
    assignBranches(2, owners, flags, RatingListRules);
    clearUnplayedBranches(board, owners, 2, RatingListRules);
    return board;
}

GameState matchGame(const Board& board, std::int16_t toMove) {
    GameState game;
    game.board = board;
    game.playerCount = 2;
    game.currentPlayer = toMove;
    game.turnState = AwaitSelection;
    // Set before assignBranches, which is handed these rules along with the owners and flags.
    game.rules = RatingListRules;
    assignBranches(game.playerCount, game.branchOwners, game.activeFlags, game.rules);
    return game;
}

bool allHome(const GameState& game, std::int16_t player) {
    // Switched off in a copy, so the game keeps its own rules; judge asks targetsFilled with those
    // instead.
    RuleSet noBlockers = game.rules;
    noBlockers.antiBlock = false;
    return targetsFilled(game.board, game.branchOwners, player, noBlockers);
}

MatchRecord::MatchRecord(const GameState& start, int ply, int plyLimit)
    : game_(start), ply_(ply), plyLimit_(plyLimit), generator_(start.board, RatingListRules) {
    // The start counts as its position's first standing, so two returns to it make the third.
    seen_.push_back(key(game_.board, game_.currentPlayer));
}

// One character per hole, hole 1 at index 0, then the player to move: occupant 4 becomes 'f', and
// the last character is '1' or '2'. The same pieces with the other player to move therefore give a
// different key.
std::string MatchRecord::key(const Board& board, std::int16_t toMove) const {
    std::string k(HoleCount + 1, ' ');
    for (int hole = 1; hole <= HoleCount; ++hole) k[static_cast<std::size_t>(hole - 1)] = static_cast<char>('a' + board[hole].occupant + 1);
    k.back() = static_cast<char>('0' + toMove);
    return k;
}

int MatchRecord::timesSeen() const {
    return static_cast<int>(std::count(seen_.begin(), seen_.end(), key(game_.board, game_.currentPlayer)));
}

// Tries the move on a copy of the board and leaves the record unchanged. A position that has stood
// twice gives 3, the count at which judge declares a draw.
int MatchRecord::timesSeenAfter(TurnMove move) const {
    Board board = game_.board;
    movePiece(board, move.from, move.to);
    return 1 + static_cast<int>(std::count(seen_.begin(), seen_.end(), key(board, otherPlayer(game_.currentPlayer))));
}

MatchEnd MatchRecord::play(TurnMove move) {
    const std::int16_t mover = game_.currentPlayer;
    movePiece(game_.board, move.from, move.to);
    game_.currentPlayer = otherPlayer(mover);
    ++ply_;
    // Stored after the turn has changed hands and before judge runs, so timesSeen includes this
    // standing.
    seen_.push_back(key(game_.board, game_.currentPlayer));
    // Tested before judge, so a finish on the very last ply still counts as a finish and not as a
    // ply-limit draw.
    if (allHome(game_, mover)) {
        if (allHome(game_, game_.currentPlayer)) return {MatchResult::Draw, "both home"};
        if (mover == 1) {
            // The second player moves as often as the first: a finish in reply draws.
            std::vector<TurnMove> replies(MaxPlayerTurns);
            const int count = generator_.playerTurns(game_.board, game_.branchOwners, 2, replies.data());
            for (int i = 0; i < count; ++i) {
                GameState after = game_;
                movePiece(after.board, replies[static_cast<std::size_t>(i)].from, replies[static_cast<std::size_t>(i)].to);
                // One finishing reply is enough: the draw is given at once, and the reply is
                // neither played nor added to the plies.
                if (allHome(after, 2)) return {MatchResult::Draw, "equal turns"};
            }
        }
        return {winOf(mover), "all home"};
    }
    return judge();
}

// Changes nothing in the record, so it can also judge a start position. The order decides the
// reason given: a filled goal comes before repetition, and repetition before the ply limit.
MatchEnd MatchRecord::judge() {
    // Anti-blocage: a goal full of the player's own pieces and at least one of the other's.
    for (std::int16_t player : {std::int16_t{1}, std::int16_t{2}})
        if (targetsFilled(game_.board, game_.branchOwners, player, game_.rules)) return {winOf(player), "goal blocked"};
    if (timesSeen() >= 3) return {MatchResult::Draw, "repetition"};
    if (ply_ >= plyLimit_) return {MatchResult::Draw, "ply limit"};
    // Sized for the most turns possible, because playerTurns writes every turn it finds without
    // checking the room; only the count is used here.
    std::vector<TurnMove> moves(MaxPlayerTurns);
    if (generator_.playerTurns(game_.board, game_.branchOwners, game_.currentPlayer, moves.data()) == 0)
        return {MatchResult::Draw, "no move"};
    return {};
}
