// The rating list's game: two players of one branch each, and the ends it has beyond the game's own finish.
#include "rules/match_game.h"

#include <algorithm>

namespace {

std::int16_t branchOf(std::int16_t player) { return player == 1 ? TopBranch : BottomBranch; }
std::int16_t otherPlayer(std::int16_t player) { return player == 1 ? 2 : 1; }

// The player's target zone full, its own pieces there with at least one opponent's among them:
// the opponent kept it from finishing, and loses.
bool goalBlocked(const Board& board, std::int16_t player) {
    const std::int16_t branch = branchOf(player);
    int own = 0;
    for (int hole = TargetZoneBase[branch] + 1; hole <= TargetZoneBase[branch] + ZoneSize; ++hole) {
        const std::int16_t occupant = board[hole].occupant;
        if (occupant == EmptyHole) return false;
        own += occupant == branch;
    }
    return own > 0 && own < ZoneSize;
}

MatchResult winOf(std::int16_t player) { return player == 1 ? MatchResult::FirstWins : MatchResult::SecondWins; }

}  // namespace

RuleSet matchRules() { return DefaultRules; }

Board matchStartBoard(const Board& templateBoard) {
    Board board = templateBoard;
    for (Hole& hole : board)
        if (hole.occupant != TopBranch && hole.occupant != BottomBranch) hole.occupant = EmptyHole;
    return board;
}

GameState matchGame(const Board& board, std::int16_t toMove) {
    GameState game;
    game.board = board;
    game.playerCount = 2;
    game.currentPlayer = toMove;
    game.turnState = AwaitSelection;
    for (int branch = 1; branch <= BranchCount; ++branch) game.branchOwners[branch] = NoOwner;
    game.branchOwners[TopBranch] = 1;
    game.branchOwners[BottomBranch] = 2;
    game.activeFlags[1] = game.activeFlags[2] = 1;
    return game;
}

bool allHome(const GameState& game, std::int16_t player) {
    for (int branch = 1; branch <= BranchCount; ++branch) {
        if (game.branchOwners[branch] != player) continue;
        for (int hole = TargetZoneBase[branch] + 1; hole <= TargetZoneBase[branch] + ZoneSize; ++hole)
            if (game.board[hole].occupant != branch) return false;
    }
    return true;
}

MatchRecord::MatchRecord(const GameState& start, int ply, int plyLimit)
    : game_(start), ply_(ply), plyLimit_(plyLimit), generator_(start.board, matchRules()) {
    seen_.push_back(key(game_.board, game_.currentPlayer));
}

std::string MatchRecord::key(const Board& board, std::int16_t toMove) const {
    std::string k(HoleCount + 1, ' ');
    for (int hole = 1; hole <= HoleCount; ++hole) k[static_cast<std::size_t>(hole - 1)] = static_cast<char>('a' + board[hole].occupant + 1);
    k.back() = static_cast<char>('0' + toMove);
    return k;
}

int MatchRecord::timesSeen() const {
    return static_cast<int>(std::count(seen_.begin(), seen_.end(), key(game_.board, game_.currentPlayer)));
}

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
    seen_.push_back(key(game_.board, game_.currentPlayer));
    if (allHome(game_, mover)) {
        if (allHome(game_, game_.currentPlayer)) return {MatchResult::Draw, "both home"};
        if (mover == 1) {
            // The second player moves as often as the first: a finish in reply draws.
            std::vector<TurnMove> replies(MaxPlayerTurns);
            const int count = generator_.playerTurns(game_.board, game_.branchOwners, 2, replies.data());
            for (int i = 0; i < count; ++i) {
                GameState after = game_;
                movePiece(after.board, replies[static_cast<std::size_t>(i)].from, replies[static_cast<std::size_t>(i)].to);
                if (allHome(after, 2)) return {MatchResult::Draw, "equal turns"};
            }
        }
        return {winOf(mover), "all home"};
    }
    return judge();
}

MatchEnd MatchRecord::judge() {
    for (std::int16_t player : {std::int16_t{1}, std::int16_t{2}})
        if (goalBlocked(game_.board, player)) return {winOf(player), "goal blocked"};
    if (timesSeen() >= 3) return {MatchResult::Draw, "repetition"};
    if (ply_ >= plyLimit_) return {MatchResult::Draw, "ply limit"};
    std::vector<TurnMove> moves(MaxPlayerTurns);
    if (generator_.playerTurns(game_.board, game_.branchOwners, game_.currentPlayer, moves.data()) == 0)
        return {MatchResult::Draw, "no move"};
    return {};
}
